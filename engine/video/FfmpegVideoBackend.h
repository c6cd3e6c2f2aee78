#pragma once
// Decodes with libavformat/libavcodec, scales to RGBA with libswscale, on a worker
// thread per clip that stays a few frames ahead of playback.
#include "engine/video/VideoBackend.h"

namespace engine {

class FfmpegVideoBackend : public VideoBackend {
public:
    std::unique_ptr<VideoDecoder> Open(const std::string& path, std::string* error) override;
    std::string Describe() const override { return "ffmpeg"; }
};

// Reports the clip's length but decodes nothing.
class NullVideoBackend : public VideoBackend {
public:
    std::unique_ptr<VideoDecoder> Open(const std::string& path, std::string* error) override;
    std::string Describe() const override { return "null"; }
};

}  // namespace engine
