#pragma once
// A sound held in memory: 16-bit interleaved samples at the file's own rate and channel
// count, decoded once from WAV or OGG (Vorbis). A long Vorbis clip (music) keeps its
// encoded bytes instead and is decoded as it plays (AudioClipStream): a minute of stereo
// music is about 11 MB decoded against under 1 MB encoded. Clips are immutable and shared
// between every source that plays them.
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
    int64_t Frames() const { return frames_; }
    // Length in seconds.
    double Length() const { return sampleRate_ ? static_cast<double>(Frames()) / sampleRate_ : 0.0; }
    // The decoded samples; empty for a streamed clip (read it with AudioClipStream).
    const std::vector<int16_t>& Samples() const { return samples_; }
    // Kept encoded and decoded as it plays.
    bool Streamed() const { return encoded_ != nullptr; }
    // The Ogg Vorbis file of a streamed clip; null otherwise.
    const std::vector<uint8_t>* Encoded() const { return encoded_.get(); }
    // Unique for the life of the process; never reused, unlike addresses.
    uint32_t Id() const { return id_; }

    // Longest sound accepted from a file, so a hostile file cannot exhaust memory.
    static constexpr double kMaxSeconds = 900.0;
    // Vorbis clips longer than this are streamed rather than decoded whole.
    static constexpr double kStreamSeconds = 8.0;

private:
    AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples);
    static std::shared_ptr<AudioClip> DecodeOwned(std::vector<uint8_t> bytes, const std::string& name,
                                                  std::string* error);
    std::string name_;
    int sampleRate_ = 0;
    int channels_ = 0;
    int64_t frames_ = 0;
    std::vector<int16_t> samples_;
    std::shared_ptr<const std::vector<uint8_t>> encoded_;
    uint32_t id_ = 0;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace engine
