// The page has no FFmpeg: clips do not open, and a video player reports that as it
// reports a missing file (cross-promotion then shows its still image or nothing).
#include <memory>
#include <mutex>

#include "engine/core/ProcessState.h"
#include "engine/video/FfmpegVideoBackend.h"

namespace engine {

namespace {
constexpr const char* kNoVideo = "videos do not play in the browser build";

class NoVideoBackend : public VideoBackend {
public:
    std::unique_ptr<VideoDecoder> Open(const std::string&, std::string* error) override {
        if (error) *error = kNoVideo;
        return nullptr;
    }
    std::string Describe() const override { return "none"; }
};

std::mutex gBackendMutex;
std::shared_ptr<VideoBackend> gBackend;

[[maybe_unused]] const bool kVideoOwned = ProcessState::Own("video", [] { Video::Use(nullptr); });
}  // namespace

bool ProbeVideo(const std::string&, VideoInfo&, std::string* error) {
    if (error) *error = kNoVideo;
    return false;
}

std::unique_ptr<VideoDecoder> NullVideoBackend::Open(const std::string& path, std::string* error) {
    return NoVideoBackend().Open(path, error);
}

std::shared_ptr<VideoBackend> Video::Backend() {
    std::lock_guard<std::mutex> lock(gBackendMutex);
    if (!gBackend) gBackend = std::make_shared<NoVideoBackend>();
    return gBackend;
}

void Video::Use(std::shared_ptr<VideoBackend> backend) {
    std::lock_guard<std::mutex> lock(gBackendMutex);
    gBackend = std::move(backend);
}

}  // namespace engine
