/*
 * Turns a stereo buffer of doubles into a complete file image in memory, then writes it in one go.
 * The WAV path builds its RIFF header by hand with little-endian helpers, while the Ogg path
 * converts the samples to float and leaves the container to the encoder. Both finish in the same
 * save step and report failure through the error string.
 */
#include "AudioFile.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "VorbisEncoder.h"

namespace synth {

namespace {
void Put16(std::vector<unsigned char>& b, int v) {
    b.push_back(static_cast<unsigned char>(v & 0xff));
    b.push_back(static_cast<unsigned char>((v >> 8) & 0xff));
}
void Put32(std::vector<unsigned char>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
bool Save(const std::string& path, const std::vector<unsigned char>& bytes, std::string& error) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = "cannot write " + path;
        return false;
    }
    // Buffered bytes may reach the disk only at fclose, so its result counts too; it stands first
    // in the && so that the file is closed even after a short write.
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = std::fclose(f) == 0 && ok;
    if (!ok) error = "cannot write " + path;
    return ok;
}
// Clamping first keeps the cast in range: 1.0 gives 32767 and -1.0 gives -32767.
int16_t ToPcm(double v) { return static_cast<int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0)); }
}  // namespace

bool WriteWav(const std::string& path, const Stereo& s, bool mono, std::string& error) {
    const int channels = mono ? 1 : 2;
    std::vector<unsigned char> data;
    data.reserve(s.Size() * 2 * static_cast<size_t>(channels));
    for (size_t i = 0; i < s.Size(); ++i) {
        if (mono) {
            Put16(data, ToPcm(0.5 * (s.l[i] + s.r[i])));
        } else {
            Put16(data, ToPcm(s.l[i]));
            Put16(data, ToPcm(s.r[i]));
        }
    }
    std::vector<unsigned char> b{'R', 'I', 'F', 'F'};
    // The RIFF size leaves out its own first 8 bytes: 176400 data bytes give 176436 in a
    // 176444-byte file.
    Put32(b, static_cast<uint32_t>(36 + data.size()));
    for (char c : std::string("WAVEfmt ")) b.push_back(static_cast<unsigned char>(c));
    Put32(b, 16);
    Put16(b, 1);
    Put16(b, channels);
    Put32(b, static_cast<uint32_t>(s.rate));
    Put32(b, static_cast<uint32_t>(s.rate * channels * 2));
    Put16(b, channels * 2);
    Put16(b, 16);
    for (char c : std::string("data")) b.push_back(static_cast<unsigned char>(c));
    Put32(b, static_cast<uint32_t>(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    return Save(path, b, error);
}

bool WriteOgg(const std::string& path, const Stereo& s, double quality, std::string& error) {
    std::vector<std::vector<float>> channels(2, std::vector<float>(s.Size()));
    for (size_t i = 0; i < s.Size(); ++i) {
        channels[0][i] = static_cast<float>(s.l[i]);
        channels[1][i] = static_cast<float>(s.r[i]);
    }
    const std::vector<unsigned char> out =
        EncodeOggVorbis(channels, s.rate, static_cast<float>(quality), "soundsynth", error);
    if (out.empty()) return false;
    return Save(path, out, error);
}

}  // namespace synth
