#pragma once
// Reads a clip's samples in order, a piece at a time: a streamed clip is decoded as it
// is read, a decoded one is copied from memory. One reader per playing voice; not shared
// between threads.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioClipStream {
public:
    // Null with the reason when a streamed clip's data cannot be opened.
    static std::unique_ptr<AudioClipStream> Open(std::shared_ptr<const AudioClip> clip, std::string* error = nullptr);
    ~AudioClipStream();
    AudioClipStream(const AudioClipStream&) = delete;
    AudioClipStream& operator=(const AudioClipStream&) = delete;

    const AudioClip& Clip() const { return *clip_; }
    // Fills `out` with whole frames of interleaved 16-bit samples from the current frame
    // on; returns the samples written, 0 at the end of the clip (or after a failure).
    size_t Read(std::span<int16_t> out);
    // Moves to a sample frame (clamped to the clip); false when the data cannot seek.
    bool Seek(int64_t frame);
    int64_t Position() const { return position_; }
    // The data broke while decoding; Read then returns 0.
    bool Failed() const { return failed_; }

    // The whole clip (tests, tools); empty with the reason on failure.
    static std::vector<int16_t> ReadAll(std::shared_ptr<const AudioClip> clip, std::string* error = nullptr);

private:
    struct Decoder;
    explicit AudioClipStream(std::shared_ptr<const AudioClip> clip);
    std::shared_ptr<const AudioClip> clip_;
    std::unique_ptr<Decoder> decoder_;  // streamed clips only
    int64_t position_ = 0;
    bool failed_ = false;
};

}  // namespace engine
