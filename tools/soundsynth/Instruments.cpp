/*
 * Renders instrument notes sample by sample and adds them to a shared stereo buffer, so
 * overlapping notes simply sum. A voice turns its start time into a sample index, sizes its loop
 * from a hold or decay time, then shapes oscillators or filtered noise with an envelope.
 * Oscillators, filters and noise generators are local to the call, so a note does not depend on
 * what was rendered before it. Sparkles has no sample loop of its own: it scatters short Bell
 * notes.
 */
#include "Instruments.h"

#include <algorithm>

namespace synth {

namespace {
// The clamp matters because converting a negative double to size_t is undefined, and Sparkles can
// jitter a note to before zero. The fraction is cut off: 0.5 s at 44100 gives sample 22050.
size_t At(const Stereo& s, double t) { return static_cast<size_t>(std::max(0.0, t) * s.rate); }
}  // namespace

void Bell(Stereo& out, double start, double freq, double amp, double pan, double decay, double ratio, double index) {
    const int rate = out.rate;
    // The limit sits a little under half the rate. At 44100 a note from 19845 Hz up adds nothing.
    if (freq >= 0.45 * rate) return;
    // Sidebands past the Nyquist frequency would fold back as off-key tones: thin the
    // modulation of high notes until the strong sidebands fit.
    double room = (0.45 * rate - freq) / (freq * ratio);
    // The strong sidebands reach about index + 1 modulator steps from the carrier, hence the minus
    // one. At 44100 with ratio 3.5, a 1000 Hz note has room 5.38 and keeps index 2.5, while a 4000
    // Hz note has room 1.13 and drops to 0.13.
    index = std::min(index, std::max(0.0, room - 1.0));
    // Decay sets the length as well as the envelope: 0.35 renders 1.75 s.
    size_t n = static_cast<size_t>(decay * 5 * rate);
    size_t at = At(out, start);
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / rate;
        double env = Perc(t, 0.002, decay);
        // The modulation dies in 0.3 of the decay time, so the strike starts bright and the ring
        // soon thins to nearly plain sines.
        double mod = index * std::exp(-t / (decay * 0.3)) * std::sin(kTwoPi * freq * ratio * t);
        double v = std::sin(kTwoPi * freq * t + mod);
        // A quieter partner a few cents up makes the tone shimmer.
        v += 0.35 * std::sin(kTwoPi * freq * 1.003 * t + 0.6 * mod) * std::exp(-t / (decay * 0.6));
        // The two sines can reach 1.35 together; 0.75 brings that back to about 1, so amp stays
        // the peak.
        out.Add(at + i, v * env * amp * 0.75, pan);
    }
}

void Marimba(Stereo& out, double start, double freq, double amp, double pan, uint64_t seed) {
    const int rate = out.rate;
    // A fixed length is enough because the slowest partial decays with 0.35, less than a third of
    // it.
    size_t n = static_cast<size_t>(1.2 * rate);
    size_t at = At(out, start);
    Rng rng(seed);
    Svf knock;
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / rate;
        double v = std::sin(kTwoPi * freq * t) * Perc(t, 0.001, 0.35);
        v += 0.25 * std::sin(kTwoPi * freq * 3.93 * t) * Perc(t, 0.001, 0.06);
        v += 0.08 * std::sin(kTwoPi * freq * 9.2 * t) * Perc(t, 0.0005, 0.02);
        // The noise band sits an octave above the note, so the knock follows the pitch. Its 6 ms
        // decay keeps it to the strike.
        v += 0.3 * knock.Band(rng.Noise(), freq * 2, 1.5, rate) * Perc(t, 0.0005, 0.006);
        out.Add(at + i, v * amp, pan);
    }
}

void Lead(Stereo& out, double start, double freq, double hold, double amp, double pan) {
    const int rate = out.rate;
    const double release = 0.18;
    size_t n = static_cast<size_t>((hold + release) * rate);
    size_t at = At(out, start);
    Osc a, b, c, vib;
    // Unequal starting phases keep the three oscillators from beginning in step.
    b.phase = 0.37;
    c.phase = 0.61;
    Svf f;
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / rate;
        // No vibrato for the first 0.18 s, then a ramp to the full 0.4 percent at 0.43 s, so short
        // notes stay steady.
        double vibDepth = std::clamp((t - 0.18) / 0.25, 0.0, 1.0) * 0.004;
        double fm = freq * (1 + vibDepth * vib.Sine(5.5, rate));
        // The saws lie 0.7 percent apart and beat slowly, about 3 times a second at 440 Hz. The
        // square runs an octave below them.
        double v =
            0.5 * a.Saw(fm * 1.0035, rate) + 0.5 * b.Saw(fm * 0.9965, rate) + 0.35 * c.Square(fm * 0.5, rate, 0.3);
        // Tying the cutoff to the pitch keeps the fundamental of high notes below it. At 440 Hz it
        // falls from 4460 to 1260 Hz.
        double cutoff = freq * 1.5 + 3200 * std::exp(-t / 0.12) + 600;
        v = f.Low(v, cutoff, 0.9, rate);
        out.Add(at + i, v * Adsr(t, 0.006, 0.12, 0.65, release, hold) * amp, pan);
    }
}

void Bass(Stereo& out, double start, double freq, double hold, double amp) {
    const int rate = out.rate;
    const double release = 0.06;
    size_t n = static_cast<size_t>((hold + release) * rate);
    size_t at = At(out, start);
    Osc s, w;
    Svf f;
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / rate;
        // The sine skips the filter and holds the low end steady, while the saw's cutoff closes
        // from 1700 towards 300 Hz for the pluck.
        double v = s.Sine(freq, rate) + 0.45 * f.Low(w.Saw(freq, rate), 300 + 1400 * std::exp(-t / 0.05), 1.1, rate);
        out.Add(at + i, v * Adsr(t, 0.004, 0.18, 0.55, release, hold) * amp, 0);
    }
}

void Pad(Stereo& out, double start, double freq, double hold, double amp, double pan) {
    const int rate = out.rate;
    const double release = 0.6;
    size_t n = static_cast<size_t>((hold + release) * rate);
    size_t at = At(out, start);
    Osc o[4];
    const double detune[4] = {-0.008, -0.003, 0.003, 0.008};
    for (int k = 0; k < 4; ++k) o[k].phase = 0.23 * k;
    Svf fl, fr;
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / rate;
        // Each side gets one flat and one sharp saw with mirrored detuning, so left and right beat
        // separately and the pad sounds wide.
        double left = o[0].Saw(freq * (1 + detune[0]), rate) + o[2].Saw(freq * (1 + detune[2]), rate);
        double right = o[1].Saw(freq * (1 + detune[1]), rate) + o[3].Saw(freq * (1 + detune[3]), rate);
        double env = Adsr(t, 0.35, 0.4, 0.8, release, hold) * amp * 0.35;
        // The cutoff drifts between 600 and 1200 Hz, one cycle in 4 s, counted from the start of
        // the note.
        double cut = 900 + 300 * std::sin(kTwoPi * 0.25 * t);
        double l = fl.Low(left, cut, 0.7, rate) * env, r = fr.Low(right, cut, 0.7, rate) * env;
        out.Add(at + i, l, -0.6 + pan);
        out.Add(at + i, r, 0.6 + pan);
    }
}

void Kick(Stereo& out, double start, double amp) {
    const int rate = out.rate;
    size_t n = static_cast<size_t>(0.45 * rate);
    size_t at = At(out, start);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / rate;
        double f = 48 + 110 * std::exp(-t / 0.035);
        // Phase is summed step by step because the pitch drops from 158 towards 48 Hz; multiplying
        // a changing frequency by t would bend the pitch wrongly.
        phase += f / rate;
        double v = std::sin(kTwoPi * phase) * Perc(t, 0.001, 0.16);
        v += 0.25 * std::sin(kTwoPi * 1800 * t) * Perc(t, 0.0002, 0.003);  // beater click
        // The tanh thickens the hit and keeps the output under amp however the two parts add up.
        out.Add(at + i, std::tanh(1.6 * v) * amp, 0);
    }
}

void Snare(Stereo& out, double start, double amp, uint64_t seed) {
    const int rate = out.rate;
    size_t n = static_cast<size_t>(0.3 * rate);
    size_t at = At(out, start);
    Rng rng(seed);
    Svf f;
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / rate;
        double noise = f.High(rng.Noise(), 1800, 0.7, rate) * Perc(t, 0.001, 0.09);
        phase += (185 + 60 * std::exp(-t / 0.02)) / rate;
        double body = std::sin(kTwoPi * phase) * Perc(t, 0.001, 0.05);
        out.Add(at + i, (0.75 * noise + 0.55 * body) * amp, 0.05);
    }
}

void Clap(Stereo& out, double start, double amp, uint64_t seed) {
    const int rate = out.rate;
    size_t n = static_cast<size_t>(0.35 * rate);
    size_t at = At(out, start);
    Rng rng(seed);
    Svf f;
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / rate;
        // Three quick hands, then the room.
        double env = 0;
        // Taking the maximum instead of a sum keeps overlapping hands from piling up. Times before
        // a hand lands are negative, so this relies on Perc being silent there.
        for (double d : {0.0, 0.011, 0.022}) env = std::max(env, Perc(t - d, 0.0005, 0.007));
        env = std::max(env, 0.6 * Perc(t - 0.03, 0.001, 0.08));
        double v = f.Band(rng.Noise(), 1300, 1.2, rate) * env;
        out.Add(at + i, v * amp * 1.6, -0.05);
    }
}

void Hat(Stereo& out, double start, double amp, double decay, double pan, uint64_t seed) {
    const int rate = out.rate;
    size_t n = static_cast<size_t>(decay * 6 * rate);
    size_t at = At(out, start);
    Rng rng(seed);
    Svf f, g;
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / rate;
        // Two high-passes in series cut the lows more steeply than one.
        double v = g.High(f.High(rng.Noise(), 6500, 0.8, rate), 8000, 0.6, rate);
        out.Add(at + i, v * Perc(t, 0.0008, decay) * amp, pan);
    }
}

void Shaker(Stereo& out, double start, double amp, double pan, uint64_t seed) {
    const int rate = out.rate;
    size_t n = static_cast<size_t>(0.12 * rate);
    size_t at = At(out, start);
    Rng rng(seed);
    Svf f;
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / rate;
        // The 30 ms rise makes a swish, not a click. Rise and decay together fill the 0.08 s hold
        // and end at zero level.
        double env = Adsr(t, 0.03, 0.05, 0.0, 0.01, 0.08);
        out.Add(at + i, f.Band(rng.Noise(), 7000, 1.0, rate) * env * amp, pan);
    }
}

void Glide(Stereo& out, double start, double f0, double f1, double seconds, double amp, double pan, double attack) {
    const int rate = out.rate;
    size_t n = static_cast<size_t>(seconds * rate);
    size_t at = At(out, start);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        double x = static_cast<double>(i) / static_cast<double>(n);
        double t = static_cast<double>(i) / rate;
        // Equal times cover equal musical intervals: 420 to 1700 Hz passes 845 Hz halfway. Neither
        // frequency may be zero.
        double f = f0 * std::pow(f1 / f0, x);
        phase += f / rate;
        // The second factor falls to almost zero at the last sample, so the glide ends without a
        // step.
        double env = std::min(1.0, t / attack) * std::pow(1 - x, 1.5);
        out.Add(at + i, std::sin(kTwoPi * phase) * env * amp, pan);
    }
}

void NoiseSweep(Stereo& out, double start, double seconds, double c0, double c1, double q, double amp, double attack,
                double decay, double pan, uint64_t seed) {
    const int rate = out.rate;
    size_t n = static_cast<size_t>(seconds * rate);
    size_t at = At(out, start);
    Rng rng(seed);
    Svf f;
    for (size_t i = 0; i < n; ++i) {
        double x = static_cast<double>(i) / static_cast<double>(n);
        double t = static_cast<double>(i) / rate;
        double c = c0 * std::pow(c1 / c0, x);
        // A long decay may still be sounding at the end, so the last tenth ramps down; at x = 0.95
        // the factor is 0.5.
        double tailFade = x > 0.9 ? (1 - x) / 0.1 : 1;
        out.Add(at + i, f.Band(rng.Noise(), c, q, rate) * Perc(t, attack, decay) * tailFade * amp, pan);
    }
}

void Sparkles(Stereo& out, double start, double seconds, double centre, int count, double amp, uint64_t seed) {
    Rng rng(seed);
    for (int k = 0; k < count; ++k) {
        // A single sparkle would divide by zero, so it sits at the start. A count of zero adds
        // nothing.
        double x = count > 1 ? static_cast<double>(k) / (count - 1) : 0;
        double t = start + seconds * x + 0.02 * rng.Noise();
        // The rise is 0.9 octave plus a random offset: around 2600 Hz the last sparkle centres
        // near 4850 Hz. Each bell rings 0.6 s, so the last sounds beyond `seconds`.
        double f = centre * std::pow(2.0, 0.9 * x + 0.2 * rng.Noise());
        Bell(out, t, f, amp * (0.6 + 0.4 * rng.Uniform()) * (1 - 0.5 * x), 0.8 * rng.Noise(), 0.12, 2.0, 1.2);
    }
}

}  // namespace synth
