#pragma once
// A sound held in memory: 16-bit interleaved samples at the file's own rate and channel
// count, decoded once from WAV or OGG (Vorbis). Clips are immutable and shared between
// every source that plays them.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    // Decodes a WAV or OGG file; the format is told by its first bytes, not its name.
    // Null with a reason naming the file and what was wrong.
    static std::shared_ptr<AudioClip> Load(const std::string& path, std::string* error = nullptr);
    // The same from bytes in memory; `name` names the clip (and the errors).
    static std::shared_ptr<AudioClip> Decode(std::span<const uint8_t> bytes, const std::string& name,
                                             std::string* error = nullptr);
    // A clip from samples made in code (tools, tests).
    static std::shared_ptr<AudioClip> FromSamples(std::string name, int sampleRate, int channels,
                                                  std::vector<int16_t> samples);

    // The asset's name: the file name without folder and extension ("Coin").
    const std::string& Name() const { return name_; }
    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }
    // Sample frames (one sample per channel each).
    int64_t Frames() const { return channels_ ? static_cast<int64_t>(samples_.size()) / channels_ : 0; }
    // Length in seconds.
    double Length() const { return sampleRate_ ? static_cast<double>(Frames()) / sampleRate_ : 0.0; }
    const std::vector<int16_t>& Samples() const { return samples_; }
    // Unique for the life of the process; never reused, unlike addresses.
    uint32_t Id() const { return id_; }

    // Longest sound accepted from a file, so a hostile file cannot exhaust memory.
    static constexpr double kMaxSeconds = 900.0;

private:
    AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples);
    std::string name_;
    int sampleRate_ = 0;
    int channels_ = 0;
    std::vector<int16_t> samples_;
    uint32_t id_ = 0;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace engine
