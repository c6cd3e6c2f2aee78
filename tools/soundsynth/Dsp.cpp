/*
 * Makes and finishes stereo sample buffers: note names, envelopes, a plucked string, effects and
 * level control. Sounds and effects add to what the output buffer already holds, so they can be
 * layered, while the finishing passes rewrite their buffer in place. Filter and delay state lives
 * inside one call, so nothing carries over to the next. Effects stop at the shorter of input and
 * output, so a tail is heard only if both buffers have room for it.
 */
#include "Dsp.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace synth {

int NoteNumber(const std::string& name) {
    if (name.empty() || name == "r") return -1;
    // Semitones above C, because octave numbers turn over at C: "Bb3" is 11 - 1 + 12 * 4 = 58.
    static const int base[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') throw std::runtime_error("bad note " + name);
    int n = base[letter - 'A'];
    size_t i = 1;
    for (; i < name.size() && (name[i] == '#' || name[i] == 'b'); ++i) n += name[i] == '#' ? 1 : -1;
    if (i >= name.size()) throw std::runtime_error("note without octave " + name);
    int octave = std::stoi(name.substr(i));
    return 12 * (octave + 1) + n;
}

Stereo::Stereo(int sampleRate, double seconds)
    : rate(sampleRate), l(static_cast<size_t>(std::max(0.0, seconds) * sampleRate)), r(l.size()) {}

// The buffer never grows; what would fall past its end is dropped.
void Stereo::Mix(const Stereo& other, double gain, size_t offset) {
    for (size_t i = 0; i < other.Size() && i + offset < Size(); ++i) {
        l[i + offset] += other.l[i] * gain;
        r[i + offset] += other.r[i] * gain;
    }
}

double Adsr(double t, double a, double d, double s, double r, double hold) {
    if (t < 0) return 0;
    auto held = [&](double x) {
        if (x < a) return x / a;
        if (x < a + d) return 1 - (1 - s) * (x - a) / d;
        return s;
    };
    if (t < hold) return held(t);
    // Release starts from the level actually reached: with an attack of 0.1 s and a hold of 0.05 s
    // it falls from 0.5, not from the sustain level. A release of 0 returns before the division.
    double level = held(hold);
    double after = t - hold;
    return after >= r ? 0 : level * (1 - after / r);
}

void Pluck(Stereo& out, double start, double freq, double amp, double pan, double seconds, double brightness,
           uint64_t seed) {
    const int rate = out.rate;
    double period = rate / freq;
    // Half a sample of delay comes from the averaging filter.
    int n = static_cast<int>(std::floor(period - 0.5));
    // The delay line holds whole samples only, so the allpass supplies the rest. 440 Hz at 44100
    // has a period of 100.23 samples: 99 in the line, 0.5 from the averaging and 0.73 here.
    double frac = period - 0.5 - n;
    double coef = (1 - frac) / (1 + frac);  // allpass tuning the fractional part
    std::vector<double> line(static_cast<size_t>(n));
    Rng rng(seed);
    Svf shape;
    for (auto& v : line) v = shape.Low(rng.Noise(), 800 + 7000 * brightness, 0.7, rate);
    // Remove any DC the burst has, so the string does not thump.
    double mean = 0;
    for (double v : line) mean += v;
    mean /= std::max<size_t>(1, line.size());
    for (auto& v : line) v -= mean;
    double prevIn = 0, apState = 0, last = 0;
    size_t at = static_cast<size_t>(start * rate);
    size_t len = static_cast<size_t>(seconds * rate);
    // Applied once per trip round the line, and there are seconds * freq trips: 110 Hz over 2 s
    // makes 220, each keeping about 0.969.
    double decay = std::pow(0.001, 1.0 / (seconds * freq));  // -60 dB over `seconds`
    size_t idx = 0;
    for (size_t i = 0; i < len; ++i) {
        double x = line[idx];
        double avg = 0.5 * (x + prevIn);
        prevIn = x;
        double ap = coef * avg + apState;
        apState = avg - coef * ap;
        double y = ap * decay;
        line[idx] = y;
        idx = (idx + 1) % line.size();
        // A short linear fade at the end avoids a click; adding 64 to i, rather than taking it
        // from len, keeps the unsigned arithmetic from wrapping on very short notes.
        double env = i + 64 > len ? static_cast<double>(len - i) / 64 : 1;
        last = x;
        out.Add(at + i, last * amp * env, pan);
    }
}

namespace {
struct Comb {
    std::vector<double> buf;
    size_t i = 0;
    double store = 0;
    double Run(double x, double feedback, double damp) {
        double y = buf[i];
        // A one-pole low-pass inside the loop, so each repeat loses more treble; a higher damp
        // darkens the tail faster.
        store = y * (1 - damp) + store * damp;
        buf[i] = x + store * feedback;
        i = (i + 1) % buf.size();
        return y;
    }
};
struct Allpass {
    std::vector<double> buf;
    size_t i = 0;
    double Run(double x) {
        double b = buf[i];
        double y = -x + b;
        buf[i] = x + b * 0.5;
        i = (i + 1) % buf.size();
        return y;
    }
};
}  // namespace

void Reverb(const Stereo& in, Stereo& out, double room, double damp, double wet) {
    static const int combs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static const int passes[] = {556, 441, 341, 225};
    const double scale = in.rate / 44100.0;
    for (int ch = 0; ch < 2; ++ch) {
        // Both sides hear the same mono sum; the slightly longer delays on the right make the two
        // tails differ, which gives the width.
        int spread = ch ? 23 : 0;
        std::vector<Comb> cs;
        std::vector<Allpass> as;
        for (int c : combs) cs.push_back({std::vector<double>(static_cast<size_t>((c + spread) * scale)), 0, 0});
        for (int a : passes) as.push_back({std::vector<double>(static_cast<size_t>((a + spread) * scale))});
        auto& dst = ch ? out.r : out.l;
        // A room of 0 to 1 gives 0.7 to 0.98; the feedback must stay below 1 or the tail would not
        // die away.
        const double feedback = 0.7 + 0.28 * room;
        for (size_t i = 0; i < in.Size() && i < dst.size(); ++i) {
            double x = (in.l[i] + in.r[i]) * 0.015;
            double acc = 0;
            for (auto& c : cs) acc += c.Run(x, feedback, damp);
            for (auto& a : as) acc = a.Run(acc);
            dst[i] += acc * wet;
        }
    }
}

void Echo(const Stereo& in, Stereo& out, double delay, double feedback, double wet, double tone) {
    size_t d = static_cast<size_t>(delay * in.rate);
    if (d == 0) return;
    std::vector<double> bl(d), br(d);
    size_t i = 0;
    Svf fl, fr;
    for (size_t n = 0; n < in.Size() && n < out.Size(); ++n) {
        // Read before the write below, so the delay is exactly d samples. Input enters on the left
        // only: the first repeat comes out left after d, the second right after 2d.
        double yl = bl[i], yr = br[i];
        // Ping-pong: each repeat crosses to the other side, a little darker.
        bl[i] = fl.Low(in.l[n] * 0.5 + in.r[n] * 0.5 + yr * feedback, tone, 0.7, in.rate);
        br[i] = fr.Low(yl * feedback, tone, 0.7, in.rate);
        i = (i + 1) % d;
        out.l[n] += yl * wet;
        out.r[n] += yr * wet;
    }
}

void FoldTail(Stereo& s, double length) {
    size_t n = static_cast<size_t>(std::llround(length * s.rate));
    if (n == 0 || n >= s.Size()) return;
    for (size_t i = n; i < s.Size(); ++i) {
        s.l[(i - n) % n] += s.l[i];
        // The modulo wraps tails longer than the loop itself: with n = 1000, sample 2300 lands on
        // 300.
        s.r[(i - n) % n] += s.r[i];
    }
    s.l.resize(n);
    s.r.resize(n);
}

double Peak(const Stereo& s) {
    double p = 0;
    for (size_t i = 0; i < s.Size(); ++i) p = std::max({p, std::abs(s.l[i]), std::abs(s.r[i])});
    return p;
}

double Rms(const Stereo& s) {
    double sum = 0;
    for (size_t i = 0; i < s.Size(); ++i) sum += s.l[i] * s.l[i] + s.r[i] * s.r[i];
    return s.Size() ? std::sqrt(sum / (2.0 * static_cast<double>(s.Size()))) : 0;
}

void Master(Stereo& s, double peak) {
    // Gentle saturation above 0.7 of the highest peak keeps transients from ruling the level.
    double p = Peak(s);
    // Silence stays as it is, since there is no peak to divide by.
    if (p <= 0) return;
    auto shape = [](double x) {
        double a = std::abs(x);
        if (a < 0.7) return x;
        // Meets the straight part at 0.7 with the same slope, so there is no kink; an input of 1
        // comes out near 0.93.
        double y = 0.7 + 0.3 * std::tanh((a - 0.7) / 0.3);
        return x < 0 ? -y : y;
    };
    for (size_t i = 0; i < s.Size(); ++i) {
        s.l[i] = shape(s.l[i] / p);
        s.r[i] = shape(s.r[i] / p);
    }
    // Shaping lowered the maximum, so it is measured again to make the result land on the
    // requested peak.
    double q = Peak(s);
    for (size_t i = 0; i < s.Size(); ++i) {
        s.l[i] *= peak / q;
        s.r[i] *= peak / q;
    }
}

void FadeOut(Stereo& s, double seconds) {
    size_t n = std::min(s.Size(), static_cast<size_t>(seconds * s.rate));
    for (size_t k = 0; k < n; ++k) {
        size_t i = s.Size() - n + k;
        double g = 1.0 - static_cast<double>(k) / static_cast<double>(n);
        // Squaring makes the fade drop quickly at first and settle gently: halfway through, the
        // gain is 0.25.
        s.l[i] *= g * g;
        s.r[i] *= g * g;
    }
}

}  // namespace synth
