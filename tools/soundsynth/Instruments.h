#pragma once
// Voices shared by the sound effects and the music. Each adds one note to a buffer at
// `start` seconds; `amp` is the note's peak level before mixing.
#include "Dsp.h"

namespace synth {

// FM bell: bright strike, long clear decay. `ratio` sets the timbre (3.5 glassy, 1.4 warm).
void Bell(Stereo& out, double start, double freq, double amp, double pan, double decay, double ratio = 3.5,
          double index = 2.5);
// Wooden bar: a few inharmonic partials with quick decays and a soft mallet knock.
void Marimba(Stereo& out, double start, double freq, double amp, double pan, uint64_t seed);
// Plucky lead: two detuned saws and a square under a closing low-pass, late vibrato.
void Lead(Stereo& out, double start, double freq, double hold, double amp, double pan);
// Round bass: sine and filtered saw with a short pluck.
void Bass(Stereo& out, double start, double freq, double hold, double amp);
// Soft pad: four detuned saws, slow attack, dark filter.
void Pad(Stereo& out, double start, double freq, double hold, double amp, double pan);
// Drums.
void Kick(Stereo& out, double start, double amp);
void Snare(Stereo& out, double start, double amp, uint64_t seed);
void Clap(Stereo& out, double start, double amp, uint64_t seed);
void Hat(Stereo& out, double start, double amp, double decay, double pan, uint64_t seed);
void Shaker(Stereo& out, double start, double amp, double pan, uint64_t seed);
// A sine whose pitch glides from f0 to f1 (exponentially) over `seconds`.
void Glide(Stereo& out, double start, double f0, double f1, double seconds, double amp, double pan,
           double attack = 0.005);
// Filtered noise through a band-pass moving from c0 to c1 Hz, with a decay envelope.
void NoiseSweep(Stereo& out, double start, double seconds, double c0, double c1, double q, double amp, double attack,
                double decay, double pan, uint64_t seed);
// Tiny bright sparkles scattered over `seconds`, rising in pitch around `centre` Hz.
void Sparkles(Stereo& out, double start, double seconds, double centre, int count, double amp, uint64_t seed);

}  // namespace synth
