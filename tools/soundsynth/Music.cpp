/*
 * Renders a looping tune by turning note text into timed notes and playing them, with an
 * accompaniment built bar by bar, through the shared instruments. Notes go to three buffers: one
 * heard directly, one that feeds the reverb and one that feeds the echo. The effects are added to
 * a copy of the direct buffer, what rings past the end is folded onto the start, and the level is
 * set last. Timing jitter comes from one seeded generator, so adding or removing a jittered note
 * shifts the timing of those after it.
 */
#include "Music.h"

#include <sstream>
#include <string>
#include <vector>

#include "Instruments.h"

namespace synth {

namespace {

constexpr double kEighth = 0.25;  // 120 beats a minute
constexpr double kBar = 8 * kEighth;
// Four sections of eight bars. The melody loop and the bar / 8 tests rely on this split, so a new
// count needs changes there too.
constexpr int kBars = 32;

struct Note {
    int pitch;      // MIDI; -1 rest
    double start;   // seconds
    double length;  // seconds
};

// "E5:1 G5:1 C6:2" (lengths in eighths) from bar `bar` on.
std::vector<Note> Phrase(const std::vector<std::string>& bars, int firstBar) {
    std::vector<Note> out;
    for (size_t b = 0; b < bars.size(); ++b) {
        std::istringstream in(bars[b]);
        // The start comes from the bar number, not from the previous bar, so a bar that does not
        // add up to eight eighths cannot shift later ones.
        double at = (firstBar + static_cast<int>(b)) * kBar;
        for (std::string tok; in >> tok;) {
            auto colon = tok.find(':');
            int n = NoteNumber(tok.substr(0, colon));
            // A token needs its colon: without one, npos + 1 wraps to 0 and stod gets the whole
            // token, which throws for a name such as E5.
            double len = std::stod(tok.substr(colon + 1)) * kEighth;
            // A rest is not stored, but time still moves on by its length.
            if (n >= 0) out.push_back({n, at, len});
            at += len;
        }
    }
    return out;
}

// One string is one bar, and its lengths add up to eight. Eight strings fill a section.
const std::vector<std::string> kVerse = {
    "E5:1 G5:1 C6:2 B5:1 A5:1 G5:2", "D5:1 G5:1 B5:2 A5:1 G5:1 D5:2", "C5:1 E5:1 A5:2 G5:1 E5:1 C5:1 D5:1",
    "E5:2 D5:1 C5:1 A4:4",           "E5:1 G5:1 C6:2 D6:1 C6:1 G5:2", "B5:1 D6:1 G6:2 F6:1 D6:1 B5:2",
    "A5:1 C6:1 A5:1 F5:1 G5:2 A5:2", "G5:3 F5:1 E5:2 D5:2",
};
const std::vector<std::string> kBridge = {
    "A5:2 A5:1 G5:1 F5:2 C5:2", "B5:2 B5:1 A5:1 G5:2 D5:2", "G5:2 E5:1 G5:1 B5:2 G5:2", "A5:3 G5:1 E5:2 C5:2",
    "F5:2 A5:2 D6:2 C6:1 A5:1", "B5:2 D6:2 B5:1 A5:1 G5:2", "C6:2 G5:1 E5:1 G5:2 C6:2", "B5:1 A5:1 G5:1 F5:1 D5:2 G4:2",
};

// The arpeggio picks notes with an index from 0 to 3, so a chord needs at least four, ordered low
// to high for the strum.
struct Chord {
    std::vector<const char*> notes;  // ukulele and pad voicing
    const char* root;                // bass
    const char* fifth;
};

const Chord& ChordOf(int bar) {
    static const Chord C{{"C4", "E4", "G4", "C5"}, "C2", "G2"};
    static const Chord G{{"B3", "D4", "G4", "B4"}, "G2", "D3"};
    static const Chord Am{{"A3", "C4", "E4", "A4"}, "A2", "E2"};
    static const Chord F{{"A3", "C4", "F4", "A4"}, "F2", "C3"};
    static const Chord Em{{"B3", "E4", "G4", "B4"}, "E2", "B2"};
    static const Chord Dm{{"A3", "D4", "F4", "A4"}, "D2", "A2"};
    static const Chord* verse[8] = {&C, &G, &Am, &F, &C, &G, &F, &G};
    static const Chord* bridge[8] = {&F, &G, &Em, &Am, &Dm, &G, &C, &G};
    // Section 2, bars 16 to 23, is the bridge and must match the melody's pass 2. Bar 18 gives
    // index 2, Em.
    int section = bar / 8;
    return section == 2 ? *bridge[bar % 8] : *verse[bar % 8];
}

double F(const char* n) { return Midi(NoteNumber(n)); }

}  // namespace

Stereo RenderMusic(int rate) {
    const double length = kBars * kBar;
    const double tail = 4.0;
    // The extra seconds hold releases and effect tails that run past the last bar until they are
    // folded back.
    Stereo dry(rate, length + tail), send(rate, length + tail), lead(rate, length + tail);
    Rng human(7);
    auto jitter = [&] { return 0.004 * human.Noise(); };

    // Melody: marimba first, then the lead; the bridge on lead with bells; the last
    // verse with a bell octave above.
    for (int pass = 0; pass < 4; ++pass) {
        auto notes = Phrase(pass == 2 ? kBridge : kVerse, pass * 8);
        uint64_t seed = 1000 + static_cast<uint64_t>(pass) * 100;
        for (const Note& n : notes) {
            double f = Midi(n.pitch);
            if (pass == 0) {
                Marimba(dry, n.start, f, 0.42, 0.1, seed++);
                Marimba(send, n.start, f, 0.2, 0.1, seed++);
            } else {
                Stereo* buses[] = {&dry, &lead};
                // The note is released at 82 percent of its length, so repeated notes are struck
                // apart: an eighth holds 0.205 s.
                for (Stereo* b : buses) Lead(*b, n.start, f, n.length * 0.82, b == &dry ? 0.26 : 0.2, 0.05);
                Lead(send, n.start, f, n.length * 0.82, 0.12, 0);
                if (pass >= 2) Bell(dry, n.start, f * 2, pass == 3 ? 0.08 : 0.06, -0.2, 0.35, 2.0, 1.0);
            }
        }
    }

    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& ch = ChordOf(bar);
        double t0 = bar * kBar;
        int pass = bar / 8;

        // Ukulele, island strum: D . D U . U D U
        static const int strum[] = {0, 2, 3, 5, 6, 7};
        for (int k = 0; k < 6; ++k) {
            int e = strum[k];
            bool up = e == 3 || e == 5 || e == 7;
            double at = t0 + e * kEighth + jitter();
            double vel = (e == 0 || e == 6 ? 0.2 : 0.15) * (0.9 + 0.1 * human.Uniform());
            for (size_t s = 0; s < ch.notes.size(); ++s) {
                // An upstroke runs from the highest string down. The strings start 11 ms apart,
                // spreading a chord over 33 ms.
                size_t idx = up ? ch.notes.size() - 1 - s : s;
                double when = at + 0.011 * static_cast<double>(s);
                // Bar, stroke and string fill separate digits, so direct plucks do not share a
                // seed: bar 3, stroke 2, string 1 gives 321.
                uint64_t seed = static_cast<uint64_t>(bar * 100 + k * 10) + s;
                Pluck(dry, when, F(ch.notes[idx]), vel, 0.35, 0.7, up ? 0.45 : 0.6, seed);
                Pluck(send, when, F(ch.notes[idx]), vel * 0.5, 0.35, 0.7, 0.5, seed + 7);
            }
        }

        // Bass: root, root, fifth, octave.
        Bass(dry, t0, F(ch.root), 0.42, 0.5);
        Bass(dry, t0 + 3 * kEighth, F(ch.root), 0.18, 0.38);
        Bass(dry, t0 + 4 * kEighth, F(ch.fifth), 0.42, 0.45);
        Bass(dry, t0 + 7 * kEighth, F(ch.root) * 2, 0.18, 0.32);

        // Pad under the bridge and the last verse.
        if (pass >= 2)
            for (const char* n : ch.notes) {
                // Held for 1.9 s with a 0.6 s release, the pad overlaps the next bar and hides the
                // chord change.
                Pad(dry, t0, F(n), kBar - 0.1, 0.16, 0);
                Pad(send, t0, F(n), kBar - 0.1, 0.14, 0);
            }

        // Marimba arpeggio over the last verse.
        if (pass == 3)
            for (int e = 0; e < 8; ++e) {
                // Steps of three modulo four give 0, 3, 2, 1, and the same again in the second
                // half.
                const char* n = ch.notes[static_cast<size_t>((e * 3) % 4)];
                Marimba(dry, t0 + e * kEighth + jitter(), F(n) * 2, 0.12, -0.4,
                        static_cast<uint64_t>(5000 + bar * 8 + e));
            }

        // Drums.
        bool fill = bar % 16 == 15;
        Kick(dry, t0, 0.62);
        Kick(dry, t0 + 4 * kEighth, 0.58);
        if (pass >= 1 && bar % 2 == 1) Kick(dry, t0 + 7 * kEighth, 0.4);
        // A bar uses at most 40 of its 50 seeds, so bars do not share drum noise.
        uint64_t ds = static_cast<uint64_t>(bar) * 50 + 90000;
        for (int beat : {2, 6}) {
            double at = t0 + beat * kEighth;
            double g = pass == 0 ? 0.7 : 1.0;
            Clap(dry, at, 0.28 * g, ds++);
            Clap(send, at, 0.18 * g, ds++);
            if (pass >= 1) {
                Snare(dry, at, 0.22, ds++);
                Snare(send, at, 0.12, ds++);
            }
        }
        for (int e = 0; e < 8; ++e) {
            bool open = e == 7 && !fill;
            Hat(dry, t0 + e * kEighth + jitter(), (e % 2 ? 0.12 : 0.07), open ? 0.09 : 0.025, 0.3, ds++);
        }
        if (pass >= 1)
            for (int s = 0; s < 16; ++s)
                Shaker(dry, t0 + s * kEighth / 2 + jitter(), (s % 2 ? 0.05 : 0.03), -0.35, ds++);
        if (fill)
            for (int s = 0; s < 4; ++s) {
                // Four sixteenths, 0.125 s apart, growing from 0.12 to 0.27 and leading into the
                // next bar.
                double at = t0 + 6 * kEighth + s * kEighth / 2;
                Snare(dry, at, 0.12 + 0.05 * s, ds++);
                Snare(send, at, 0.08, ds++);
            }
    }

    Stereo mix = dry;
    Reverb(send, mix, 0.75, 0.3, 1.0);
    Echo(lead, mix, 1.5 * kEighth, 0.32, 0.28, 3500);  // dotted eighth
    // Folding comes after the effects so their tails wrap too, and before Master because the
    // overlap can raise the peak.
    FoldTail(mix, length);
    // Under the effects: music sits back, sounds come forward.
    Master(mix, 0.6);
    return mix;
}

}  // namespace synth
