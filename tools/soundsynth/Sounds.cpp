/*
 * Builds the sound effects from a table that pairs a name and settings with a function that draws
 * the sound. Render makes a buffer of the listed length, lets the function add its dry layers,
 * then applies reverb, an end fade for sounds that do not loop, and the final level. Most
 * functions only place shared instrument notes in time; a few run their own sample loops for tones
 * those voices cannot make. Layer times are seconds from the start of the buffer, so they must
 * suit the length in the table.
 */
#include "Sounds.h"

#include <algorithm>

#include "Instruments.h"

namespace synth {

namespace {

double N(const char* note) { return Midi(NoteNumber(note)); }

// A short filtered noise tick (clicks, debris, mechanisms).
void Tick(Stereo& out, double start, double centre, double q, double decay, double amp, double pan, uint64_t seed) {
    // Equal start and end centres hold the band still. Six decay times make it very short: 0.003
    // lasts 18 ms.
    NoiseSweep(out, start, decay * 6, centre, centre, q, amp, 0.0005, decay, pan, seed);
}

// A brassy note whose filter opens and closes like a plunger mute: the "wah".
void Wah(Stereo& out, double start, double freq, double hold, double amp, double vibrato) {
    const int rate = out.rate;
    // The 0.15 is the release passed to Adsr below; the two must change together or the tail is
    // cut.
    size_t n = static_cast<size_t>((hold + 0.15) * rate);
    // No clamp here, so start must not be negative.
    size_t at = static_cast<size_t>(start * rate);
    Osc a, b, lfo;
    b.phase = 0.5;
    Svf f;
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / rate;
        // Vibrato fades in between 0.15 and 0.35 s. A depth of zero leaves the pitch steady.
        double vib = 1 + vibrato * std::clamp((t - 0.15) / 0.2, 0.0, 1.0) * lfo.Sine(5.2, rate);
        double v = 0.6 * a.Saw(freq * vib * 1.004, rate) + 0.6 * b.Saw(freq * vib * 0.996, rate);
        // Half a sine over the hold takes the cutoff from 350 up to 1950 and back to 350 Hz. The
        // 0.05 floor avoids dividing by a zero hold.
        double open = std::sin(kPi * std::clamp(t / std::max(hold, 0.05), 0.0, 1.0));
        v = f.Low(v, 350 + 1600 * open, 1.8, rate);
        out.Add(at + i, v * Adsr(t, 0.03, 0.1, 0.8, 0.15, hold) * amp, 0);
    }
}

// Rubbery tone that bends while it stretches.
void Rubber(Stereo& out, double start, double f0, double f1, double seconds, double amp) {
    const int rate = out.rate;
    size_t n = static_cast<size_t>(seconds * rate);
    size_t at = static_cast<size_t>(start * rate);
    Osc o, w;
    Svf f;
    for (size_t i = 0; i < n; ++i) {
        double x = static_cast<double>(i) / static_cast<double>(n);
        double t = static_cast<double>(i) / rate;
        // The square root makes the bend fastest at the start: a quarter of the way through, the
        // pitch is halfway in musical terms, 343 Hz for 190 to 620. An 18 Hz wobble of 3 percent
        // rides on top.
        double fr = f0 * std::pow(f1 / f0, std::sqrt(x)) * (1 + 0.03 * w.Sine(18, rate));
        double v = f.Low(o.Triangle(fr, rate) + 0.3 * o.Square(fr, rate, 0.5), 2400, 0.8, rate);
        out.Add(at + i, v * std::min(1.0, t / 0.01) * (1 - x) * amp, 0);
    }
}

void Button(Stereo& s) {
    // Both falling tones are over within 75 ms, so they merge with the tick into one tap.
    Glide(s, 0, 1150, 620, 0.055, 0.7, 0);
    Glide(s, 0.004, 420, 300, 0.07, 0.5, 0);
    Tick(s, 0, 4200, 2.5, 0.003, 0.35, 0, 11);
}

void Coin(Stereo& s) {
    Bell(s, 0.0, N("B5"), 0.55, -0.1, 0.07, 2.0, 1.4);
    // The second note is a fourth higher and rings much longer; the faint bell an octave above it
    // adds sparkle.
    Bell(s, 0.075, N("E6"), 0.8, 0.1, 0.32, 2.0, 1.1);
    Bell(s, 0.075, N("E7"), 0.12, 0.3, 0.12, 1.0, 0.5);
}

void Win(Stereo& s) {
    const char* up[] = {"C5", "E5", "G5", "C6"};
    for (int i = 0; i < 4; ++i) {
        // The run climbs in 0.1 s steps while moving from left to right. The octave bells double
        // it.
        Lead(s, 0.1 * i, N(up[i]), 0.09, 0.35, -0.3 + 0.2 * i);
        Bell(s, 0.1 * i, N(up[i]) * 2, 0.18, 0.2, 0.15, 2.0, 1.0);
    }
    // The final chord lands at 0.45 s, and so do the bass, bells, hat and kick below; move them
    // together.
    for (const char* n : {"C5", "E5", "G5", "C6"}) Lead(s, 0.45, N(n), 0.95, 0.22, 0);
    Bass(s, 0.45, N("C3"), 0.9, 0.5);
    Bell(s, 0.45, N("G6"), 0.3, -0.2, 0.5, 2.0, 1.2);
    Bell(s, 0.45, N("C7"), 0.2, 0.2, 0.6, 2.0, 1.0);
    Sparkles(s, 0.5, 1.1, 2600, 16, 0.12, 5);
    Hat(s, 0.45, 0.1, 0.3, 0, 6);
    Kick(s, 0.45, 0.5);
}

void Lose(Stereo& s) {
    // Falls by semitones, 0.35 s apart. Each note lasts 0.43 s with its release, so it runs
    // slightly into the next. Only the long last note has vibrato, since the short ones would end
    // before it grew.
    Wah(s, 0.0, N("G3"), 0.28, 0.5, 0);
    Wah(s, 0.35, N("F#3"), 0.28, 0.5, 0);
    Wah(s, 0.70, N("F3"), 0.28, 0.5, 0);
    Wah(s, 1.05, N("E3"), 0.95, 0.55, 0.018);
    Bass(s, 1.05, N("E2"), 0.9, 0.35);
}

void Complete(Stereo& s) {
    const char* up[] = {"G5", "B5", "D6", "G6"};
    // Four rising notes end their strikes at 0.195 s, just ahead of the chord at 0.28 s.
    for (int i = 0; i < 4; ++i) Marimba(s, 0.065 * i, N(up[i]), 0.6, -0.3 + 0.2 * i, 20 + static_cast<uint64_t>(i));
    for (const char* n : {"G5", "B5", "D6"}) Bell(s, 0.28, N(n), 0.3, 0, 0.45, 2.0, 1.3);
    Bass(s, 0.28, N("G3"), 0.5, 0.45);
    Sparkles(s, 0.3, 0.6, 3000, 9, 0.1, 21);
}

void CantComplete(Stereo& s) {
    Marimba(s, 0.0, N("D5"), 0.6, 0, 31);
    Lead(s, 0.0, N("D5"), 0.14, 0.25, 0);
    // The drop of a major third over a low G spells G minor, which reads as a refusal.
    Marimba(s, 0.2, N("Bb4"), 0.6, 0, 32);
    Lead(s, 0.2, N("Bb4"), 0.45, 0.25, 0);
    Bass(s, 0.2, N("G2"), 0.45, 0.35);
}

void GetReward(Stereo& s) {
    // The noise sweep and the slow-attack glide rise together into the chord at 0.42 s, so a
    // change to that time must move both.
    NoiseSweep(s, 0, 0.5, 700, 6500, 3, 0.35, 0.25, 0.3, 0, 41);
    Glide(s, 0, 420, 1700, 0.45, 0.25, 0, 0.2);
    for (const char* n : {"C6", "E6", "G6"}) Bell(s, 0.42, N(n), 0.35, 0, 0.6, 2.0, 1.2);
    Bell(s, 0.42, N("C5"), 0.4, 0, 0.7, 1.4, 1.5);
    Sparkles(s, 0.45, 0.9, 3000, 18, 0.12, 42);
    Kick(s, 0.42, 0.35);
}

void DecorItem(Stereo& s) {
    Glide(s, 0, 320, 980, 0.06, 0.5, 0);
    // The two wooden notes start as the short upward glide ends and step from left to right.
    Marimba(s, 0.04, N("G5"), 0.55, -0.2, 51);
    Marimba(s, 0.11, N("C6"), 0.6, 0.2, 52);
    Sparkles(s, 0.12, 0.25, 3200, 4, 0.08, 53);
}

void RateStar(Stereo& s) {
    Bell(s, 0.0, N("A6"), 0.5, -0.2, 0.22, 2.0, 0.9);
    Bell(s, 0.06, N("E7"), 0.35, 0.2, 0.2, 1.0, 0.6);
    Sparkles(s, 0.05, 0.3, 3500, 5, 0.08, 61);
}

void StartDraw(Stereo& s) {
    Rubber(s, 0, 190, 620, 0.22, 0.6);
    NoiseSweep(s, 0, 0.15, 600, 2400, 2, 0.15, 0.01, 0.06, 0, 71);
}

// The stretching hum: every tone and wobble fits a whole number of times in the loop.
void Drawing(Stereo& s) {
    const int rate = s.rate;
    const double loop = s.Seconds();
    // The 8 Hz tremolo follows the same rule. At 2 s the tone makes 330 cycles; at 1.5 s it would
    // make 247.5 and jump at the seam.
    const double f0 = 165.0, wobble = 4.0, sweep = 1.0;  // cycles per second, each whole in 2 s
    Stereo tone(rate, 3 * loop);
    Svf f;
    double pa = 0, pb = 0;
    for (size_t i = 0; i < tone.Size(); ++i) {
        double t = static_cast<double>(i) / rate;
        double w = std::sin(kTwoPi * wobble * t);
        // The wobble averages to zero over its own cycle, so the phase still closes at the loop
        // point. The second tone takes the same wobble and stays an exact octave up.
        pa += f0 * (1 + 0.025 * w) / rate;
        pb += f0 * 2.0 * (1 + 0.025 * w) / rate;
        // Turns the fraction of a cycle into a triangle: 0 gives -1, 0.25 gives 0, 0.5 gives 1 and
        // 0.75 gives 0 again.
        double v = (pa - std::floor(pa) < 0.5 ? 4 * (pa - std::floor(pa)) - 1 : 3 - 4 * (pa - std::floor(pa)));
        v += 0.25 * std::sin(kTwoPi * pb);
        double cut = 700 + 350 * std::sin(kTwoPi * sweep * t);
        v = f.Low(v, cut, 1.4, rate);
        double amp = 0.8 + 0.2 * std::sin(kTwoPi * 8 * t);
        tone.Add(i, v * amp * 0.5, 0);
    }
    // Steady state: the last period of three is the loop.
    size_t n = s.Size();
    // By the third period the filter's start-up has died away, so the end of the copied stretch
    // runs smoothly into its beginning.
    for (size_t i = 0; i < n; ++i) {
        s.l[i] += tone.l[2 * n + i];
        s.r[i] += tone.r[2 * n + i];
    }
    // Squeaky rubber texture: noise, cross-faded over its own start.
    const size_t x = static_cast<size_t>(0.25 * rate);
    // The extra quarter second matches x and supplies the samples past the loop end that the
    // cross-fade reads.
    Stereo grit(rate, loop + 0.25);
    Rng rng(81);
    Svf g;
    for (size_t i = 0; i < grit.Size(); ++i) {
        double t = static_cast<double>(i) / rate;
        double am = 0.5 + 0.5 * std::sin(kTwoPi * 8 * t);
        // Squaring the 8 Hz swell narrows it into separate squeaks.
        grit.Add(i, g.Band(rng.Noise(), 1400 + 400 * std::sin(kTwoPi * sweep * t), 5, rate) * am * am * 0.35, 0);
    }
    for (size_t i = 0; i < n; ++i) {
        double v = grit.l[i];
        if (i < x) {
            double k = static_cast<double>(i) / static_cast<double>(x);
            // At i = 0 only grit.l[n] sounds, the natural successor of the loop's last sample, so
            // the seam is continuous. Sine and cosine squares add up to one, which keeps the noise
            // level even through the fade.
            v = v * std::sin(k * kPi / 2) + grit.l[n + i] * std::cos(k * kPi / 2);
        }
        s.l[i] += v;
        s.r[i] += v;
    }
}

void GetItem(Stereo& s) {
    Bell(s, 0.0, N("E6"), 0.5, -0.15, 0.08, 2.0, 1.2);
    // A fourth up from the first bell, with a short lead note an octave below to give it body.
    Bell(s, 0.06, N("A6"), 0.7, 0.15, 0.3, 2.0, 1.0);
    Lead(s, 0.06, N("A5"), 0.08, 0.15, 0);
    Sparkles(s, 0.08, 0.35, 3400, 6, 0.08, 91);
}

void Lick(Stereo& s) {
    NoiseSweep(s, 0, 0.24, 450, 2600, 4, 0.6, 0.02, 0.1, 0, 101);
    Glide(s, 0.02, 240, 520, 0.13, 0.45, 0, 0.01);
    // The tick comes just after the glide has ended at 0.15 s, as a small release.
    Tick(s, 0.17, 1800, 3, 0.006, 0.3, 0, 102);
}

void Switch(Stereo& s) {
    Tick(s, 0.0, 3200, 6, 0.004, 0.7, 0, 111);
    Glide(s, 0.0, 1300, 1100, 0.02, 0.35, 0, 0.0005);
    // The second click is lower and gets a thump beneath it, so the pair sounds like a lever
    // moving and then seating.
    Tick(s, 0.06, 2100, 5, 0.006, 0.6, 0, 112);
    Glide(s, 0.06, 170, 120, 0.06, 0.6, 0, 0.001);
}

void BoxBreak(Stereo& s) {
    Glide(s, 0, 120, 60, 0.12, 0.8, 0, 0.001);
    NoiseSweep(s, 0, 0.15, 1100, 500, 1.6, 0.9, 0.001, 0.04, 0, 121);
    Marimba(s, 0.0, 190, 0.4, 0, 122);
    Marimba(s, 0.01, 430, 0.3, 0, 123);
    Rng rng(124);
    for (int k = 0; k < 10; ++k) {
        // The power crowds debris towards the break: a draw of 0.5 lands at 0.217 s instead of
        // 0.29.
        double t = 0.04 + 0.5 * std::pow(rng.Uniform(), 1.5);
        // The latest time is 0.54 s, so the level falls to 0.045 at the least and never turns
        // negative.
        double amp = 0.45 * (1 - t / 0.6);
        Tick(s, t, 600 + 2000 * rng.Uniform(), 6, 0.008 + 0.02 * rng.Uniform(), amp, 0, 130 + static_cast<uint64_t>(k));
    }
}

void PinRoll(Stereo& s) {
    const int rate = s.rate;
    // The slide gets its own buffer so that the rattle below shapes it alone and not the bells and
    // tick.
    Stereo slide(rate, 0.5);
    NoiseSweep(slide, 0, 0.45, 1800, 4600, 1.5, 0.5, 0.06, 0.3, 0, 141);
    // The pin rattles in its hole while it slides.
    for (size_t i = 0; i < slide.Size(); ++i) {
        double t = static_cast<double>(i) / rate;
        // Swings the level between 0.2 and 1.0, 32 times a second.
        double am = 0.6 + 0.4 * std::sin(kTwoPi * 32 * t);
        slide.l[i] *= am;
        slide.r[i] *= am;
    }
    s.Mix(slide);
    // The ratio of 1.41 puts the sidebands off the harmonic series, which gives a metallic clank
    // as the slide dies out.
    Bell(s, 0.36, 1850, 0.3, -0.1, 0.2, 1.41, 2.0);
    Bell(s, 0.37, 2770, 0.2, 0.1, 0.15, 1.41, 1.5);
    Tick(s, 0.36, 3000, 4, 0.003, 0.5, 0, 142);
}

void BombExplosion(Stereo& s) {
    Glide(s, 0, 110, 32, 1.0, 1.0, 0, 0.002);
    NoiseSweep(s, 0, 1.4, 1400, 120, 0.7, 1.3, 0.004, 0.32, 0, 151);
    NoiseSweep(s, 0, 0.2, 4000, 2000, 0.8, 0.5, 0.001, 0.03, 0, 152);
    Rng rng(153);
    for (int k = 0; k < 24; ++k) {
        double t = 0.08 + 0.9 * rng.Uniform();
        // Times stop at 0.98 s, so 1 - t stays positive and later debris is quieter.
        Tick(s, t, 1500 + 3500 * rng.Uniform(), 3, 0.002 + 0.004 * rng.Uniform(), 0.25 * (1 - t), rng.Noise() * 0.6,
             160 + static_cast<uint64_t>(k));
    }
}

void OpenChest(Stereo& s) {
    const int rate = s.rate;
    // The lid creaks: a stick-slip pulse train through a wooden resonance.
    Rng rng(171);
    Svf body, body2;
    double phase = 0;
    size_t n = static_cast<size_t>(0.4 * rate);
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / rate;
        // The creak rises from 70 to 110 Hz over 0.4 s; the random part makes the pulses uneven.
        double f = 70 + 40 * t / 0.4 + 12 * rng.Noise();
        phase += f / rate;
        double pulse = 0;
        if (phase >= 1) {
            // Subtracting one instead of resetting to zero keeps the remainder, so the pitch is
            // not rounded to whole samples per pulse.
            phase -= 1;
            pulse = 1;
        }
        // A single-sample pulse carries little energy, so the two resonances it sets ringing need
        // strong gains.
        double v = body.Band(pulse, 650, 6, rate) * 6 + body2.Band(pulse, 1500, 8, rate) * 3;
        s.Add(i, v * Adsr(t, 0.05, 0.1, 0.8, 0.1, 0.3) * 0.25, 0);
    }
    const char* up[] = {"C6", "E6", "G6", "C7"};
    for (int i = 0; i < 4; ++i) Bell(s, 0.38 + 0.07 * i, N(up[i]), 0.4, -0.3 + 0.2 * i, 0.45, 2.0, 1.1);
    // The pad starts before the bells because of its 0.35 s attack: it swells beneath them and
    // peaks at 0.7 s.
    for (const char* c : {"C4", "G4", "E5"}) Pad(s, 0.35, N(c), 0.7, 0.35, 0);
    Sparkles(s, 0.45, 1.0, 3000, 14, 0.1, 172);
}

void CharacterDie(Stereo& s) {
    const int rate = s.rate;
    size_t n = static_cast<size_t>(0.65 * rate);
    Osc o, v;
    for (size_t i = 0; i < n; ++i) {
        double x = static_cast<double>(i) / static_cast<double>(n);
        double t = static_cast<double>(i) / rate;
        double f = 1300 * std::pow(280.0 / 1300.0, x) * (1 + 0.03 * v.Sine(7, rate));
        // A 20 ms rise and a fade over the last 15 percent, so the whistle does not click at
        // either end.
        double env = std::min(1.0, t / 0.02) * (x > 0.85 ? (1 - x) / 0.15 : 1);
        s.Add(i, (o.Sine(f, rate) + 0.1 * std::sin(2 * kTwoPi * o.phase)) * env * 0.5, 0);
    }
    // The thud falls 10 ms after the whistle stops at 0.65 s, and the glide below lends it weight.
    Marimba(s, 0.66, 196, 0.7, 0, 181);
    Glide(s, 0.66, 150, 70, 0.25, 0.5, 0, 0.002);
    Wah(s, 0.75, N("C3"), 0.2, 0.2, 0);
}

void EnemyDie(Stereo& s) {
    NoiseSweep(s, 0, 0.45, 3200, 350, 0.8, 0.9, 0.004, 0.12, 0, 191);
    // The falling squeal sits on a noise puff and a low thump that start at the same moment.
    Rubber(s, 0.0, 950, 380, 0.22, 0.4);
    Glide(s, 0, 200, 90, 0.12, 0.5, 0, 0.001);
    Sparkles(s, 0.12, 0.2, 2200, 3, 0.06, 192);
}

void MonsterRoar(Stereo& s) {
    const int rate = s.rate;
    size_t n = static_cast<size_t>(1.4 * rate);
    Rng rng(201);
    Osc saw, sub, am;
    Svf f1, f2, f3, breath, jitter;
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / rate;
        double x = t / 1.4;
        // The 30 Hz low-pass leaves only a slow random drift and takes out most of the noise's
        // strength, which the factor of 8 makes up for.
        double j = jitter.Low(rng.Noise(), 30, 0.7, rate) * 8;
        double f = (82 - 22 * x) * (1 + 0.04 * j);
        // A 23 Hz flutter between 0.4 and 1.0 is too fast to hear as separate beats and turns into
        // a growl.
        double g = 0.7 + 0.3 * am.Sine(23, rate);
        double src = saw.Saw(f, rate) * g + 0.5 * sub.Sine(f * 0.5, rate);
        // Formants of an open throat, drifting as the jaw closes.
        double v = f1.Band(src, 520 - 120 * x, 5, rate) * 1.6 + f2.Band(src, 1050 - 200 * x, 6, rate) +
                   0.5 * f3.Band(src, 2500, 7, rate);
        v += breath.Band(rng.Noise(), 900, 1.2, rate) * 0.35;
        // A little of the unfiltered source fills the gaps between the formants.
        v += 0.5 * src * 0.3;
        // The tanh adds grit and bounds the sum. Hold and release, 0.9 and 0.5, add up to the 1.4
        // s rendered.
        s.Add(i, std::tanh(1.5 * v) * Adsr(t, 0.12, 0.3, 0.75, 0.5, 0.9) * 0.8, 0);
    }
}

}  // namespace

const std::vector<SoundRecipe>& AllSounds() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    // Each entry gives name, seconds, reverb amount, peak level, loop flag and drawing function.
    static const std::vector<SoundRecipe> all = {
        {"Button", 0.2, 0.08, 0.55, false, Button},
        {"Coin", 0.7, 0.15, 0.75, false, Coin},
        {"Win", 2.4, 0.3, 0.9, false, Win},
        {"Lose", 2.3, 0.25, 0.8, false, Lose},
        {"Complete", 1.4, 0.25, 0.8, false, Complete},
        {"CantComplete", 1.0, 0.2, 0.7, false, CantComplete},
        {"GetReward", 1.8, 0.3, 0.85, false, GetReward},
        {"DecorItem", 0.7, 0.18, 0.7, false, DecorItem},
        {"RateStar", 0.8, 0.2, 0.65, false, RateStar},
        {"StartDraw", 0.3, 0.12, 0.6, false, StartDraw},
        {"Drawing", 2.0, 0.0, 0.4, true, Drawing},
        {"GetItem", 0.8, 0.18, 0.75, false, GetItem},
        {"Lick", 0.35, 0.1, 0.7, false, Lick},
        {"Switch", 0.25, 0.1, 0.7, false, Switch},
        {"BoxBreak", 0.8, 0.15, 0.85, false, BoxBreak},
        {"PinRoll", 0.8, 0.15, 0.7, false, PinRoll},
        {"BombExplosion", 1.8, 0.3, 0.95, false, BombExplosion},
        {"OpenChest", 1.7, 0.25, 0.8, false, OpenChest},
        {"CharacterDie", 1.1, 0.2, 0.8, false, CharacterDie},
        {"EnemyDie", 0.6, 0.15, 0.75, false, EnemyDie},
        {"MonsterRoar", 1.6, 0.25, 0.9, false, MonsterRoar},
    };
    return all;
}

Stereo Render(const SoundRecipe& recipe, int rate) {
    Stereo dry(rate, recipe.seconds);
    recipe.make(dry);
    // Working on a copy lets the reverb read the untouched dry sound while it adds to the output.
    Stereo out = dry;
    if (recipe.reverb > 0) {
        Reverb(dry, out, 0.6, 0.35, recipe.reverb);
    }
    // A fade would leave a dip at the seam of a looping sound. For the rest it lasts 0.08 s or 30
    // percent of the length, whichever is shorter: 0.06 s for Button.
    if (!recipe.loop) {
        // The last few milliseconds fade, so nothing is cut mid-wave.
        FadeOut(out, std::min(0.08, recipe.seconds * 0.3));
    }
    // Comes last because reverb and fade both change the peak.
    Master(out, recipe.peak);
    return out;
}

}  // namespace synth
