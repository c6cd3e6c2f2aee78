#pragma once
// Writes synthesised sound as files the game loads.
#include <string>

#include "Dsp.h"

namespace synth {

// 16-bit PCM; `mono` folds the two channels into one. False with a reason.
bool WriteWav(const std::string& path, const Stereo& s, bool mono, std::string& error);
// Ogg Vorbis at a quality of 0..1 (0.4 is about 128 kbit/s in stereo).
bool WriteOgg(const std::string& path, const Stereo& s, double quality, std::string& error);

}  // namespace synth
