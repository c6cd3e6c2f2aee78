#pragma once
// Ogg Vorbis in memory: the encoder loop shared by the sound maker and the decoder's
// tests.
#include <string>
#include <vector>

namespace synth {

// One vector of samples (-1 to 1, clamped) a channel, all of one length, at `rate`.
// The stream serial is fixed, so the same input gives the same bytes; empty when the
// encoder refuses the settings (`error` says so).
std::vector<unsigned char> EncodeOggVorbis(const std::vector<std::vector<float>>& channels, int rate, float quality,
                                           const char* encoderTag, std::string& error, int serial = 20240611);

}  // namespace synth
