#pragma once
// The synthesiser's building blocks: a stereo buffer, band-limited oscillators,
// filters, envelopes, a plucked string, echo and reverb. Everything is plain and
// deterministic: the same code makes the same samples on every machine.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace synth {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;

// Equal temperament from a MIDI note number (A4 = 69 = 440 Hz).
inline double Midi(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }
// "C4", "F#5", "Bb3" to a MIDI note number; -1 for a rest ("r").
int NoteNumber(const std::string& name);

struct Stereo {
    int rate = 44100;
    std::vector<double> l, r;
    Stereo(int sampleRate, double seconds);
    size_t Size() const { return l.size(); }
    double Seconds() const { return static_cast<double>(l.size()) / rate; }
    // Adds a mono sample at index i with an equal-power pan (-1 left .. 1 right).
    void Add(size_t i, double v, double pan = 0) {
        if (i >= l.size()) return;
        double a = (pan + 1) * kPi / 4;
        l[i] += v * std::cos(a) * 1.41421356;
        r[i] += v * std::sin(a) * 1.41421356;
    }
    void Mix(const Stereo& other, double gain = 1.0, size_t offset = 0);
};

class Rng {
public:
    explicit Rng(uint64_t seed) : s_(seed * 2654435761u + 1) {}
    uint64_t Next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 7;
        s_ ^= s_ << 17;
        return s_;
    }
    double Uniform() { return static_cast<double>(Next() >> 11) / 9007199254740992.0; }
    double Noise() { return Uniform() * 2 - 1; }

private:
    uint64_t s_;
};

// PolyBLEP residual: smooths the jump of a saw or square so it does not alias.
inline double Blep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

// A phase accumulator with band-limited shapes.
struct Osc {
    double phase = 0;
    double Saw(double freq, int rate) {
        double dt = freq / rate;
        double v = 2 * phase - 1 - Blep(phase, dt);
        Step(dt);
        return v;
    }
    double Square(double freq, int rate, double width = 0.5) {
        double dt = freq / rate;
        double v = phase < width ? 1 : -1;
        v += Blep(phase, dt);
        double t2 = phase - width + (phase < width ? 1 : 0);
        v -= Blep(t2, dt);
        Step(dt);
        return v;
    }
    double Sine(double freq, int rate) {
        double v = std::sin(kTwoPi * phase);
        Step(freq / rate);
        return v;
    }
    double Triangle(double freq, int rate) {
        double v = phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
        Step(freq / rate);
        return v;
    }
    void Step(double dt) {
        phase += dt;
        phase -= std::floor(phase);
    }
};

// Zero-delay-feedback state-variable filter: low, band and high pass at once.
struct Svf {
    double ic1 = 0, ic2 = 0;
    double lp = 0, bp = 0, hp = 0;
    void Run(double x, double cutoff, double q, int rate) {
        double c = std::min(cutoff, rate * 0.45);
        double g = std::tan(kPi * c / rate);
        double k = 1.0 / std::max(q, 0.05);
        double a1 = 1 / (1 + g * (g + k));
        double v3 = x - ic2;
        double v1 = a1 * ic1 + g * a1 * v3;
        double v2 = ic2 + g * v1;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        lp = v2;
        bp = v1;
        hp = x - k * v1 - v2;
    }
    double Low(double x, double cutoff, double q, int rate) {
        Run(x, cutoff, q, rate);
        return lp;
    }
    double Band(double x, double cutoff, double q, int rate) {
        Run(x, cutoff, q, rate);
        return bp;
    }
    double High(double x, double cutoff, double q, int rate) {
        Run(x, cutoff, q, rate);
        return hp;
    }
};

// Attack-decay-sustain-release level at time t of a note held for `hold` seconds.
double Adsr(double t, double a, double d, double s, double r, double hold);
// A smooth exponential decay from 1 with a short linear attack.
inline double Perc(double t, double attack, double decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// A plucked string (Karplus-Strong with a tuned fractional delay).
void Pluck(Stereo& out, double start, double freq, double amp, double pan, double seconds, double brightness,
           uint64_t seed);

// Freeverb-style stereo reverb of `in`, added to `out` at `wet`.
void Reverb(const Stereo& in, Stereo& out, double room, double damp, double wet);
// A ping-pong echo of `in`, added to `out`.
void Echo(const Stereo& in, Stereo& out, double delay, double feedback, double wet, double tone);

// Loops: what rang past `length` seconds is laid over the beginning, so the end runs
// into the start as if the piece went on.
void FoldTail(Stereo& s, double length);
double Peak(const Stereo& s);
double Rms(const Stereo& s);
// Stateless soft limiting and scaling to `peak`; safe for loops (no memory).
void Master(Stereo& s, double peak);
void FadeOut(Stereo& s, double seconds);

}  // namespace synth
