#pragma once
// Video decoding behind a small interface: the FFmpeg back-end decodes frames on a
// worker thread; the null one (headless runs) only reads the clip's length, so the
// player still reports preparation and the end on time.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/video/VideoInfo.h"

namespace engine {

// One open clip. Called on the main thread only.
class VideoDecoder {
public:
    virtual ~VideoDecoder() = default;
    virtual const VideoInfo& Info() const = 0;
    // The frame due at `seconds` from the start: true and `rgba` (width x height x 4,
    // rows top first) filled when a frame newer than the last one handed out is due.
    virtual bool FrameAt(double seconds, std::vector<uint8_t>& rgba) = 0;
    // True once every frame has been handed out (or, without frames, never).
    virtual bool Finished() const = 0;
};

class VideoBackend {
public:
    virtual ~VideoBackend() = default;
    // Null and `error` naming the file and the problem when it cannot be played.
    virtual std::unique_ptr<VideoDecoder> Open(const std::string& path, std::string* error) = 0;
    virtual std::string Describe() const = 0;
};

// The back-end players use: FFmpeg unless one was installed (headless runs install
// the null one).
class Video {
public:
    static std::shared_ptr<VideoBackend> Backend();
    // Null: back to the FFmpeg back-end.
    static void Use(std::shared_ptr<VideoBackend> backend);
};

// Reads width, height, length and frame rate without decoding.
bool ProbeVideo(const std::string& path, VideoInfo& info, std::string* error);

}  // namespace engine
