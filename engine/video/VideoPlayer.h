#pragma once
// Plays a video file on its object: prepare, play, stop, with callbacks when the
// clip is ready and when it reaches its end. Frames are decoded off the main thread
// and shown through one streaming texture, which goes to the object's RawImage (an
// interface video) or SpriteRenderer (a video in the world). Sound is not played.
//
//   player->url = path;
//   player->AddPrepareCompleted([](VideoPlayer& p) { p.Play(); });
//   player->Prepare();
//
// Callbacks run on the main thread during Update, never inside Prepare.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/video/VideoBackend.h"

namespace engine {

class Texture;

class VideoPlayer : public Component {
public:
    using Callback = std::function<void(VideoPlayer&)>;

    std::string url;  // a file path
    bool playOnAwake = false;
    bool isLooping = false;

    void Prepare();
    void Play();  // prepares first when needed
    void Pause();
    void Stop();  // back to the start; the clip is released

    bool IsPrepared() const { return prepared_; }
    bool IsPlaying() const { return playing_; }
    double Time() const { return time_; }
    double Length() const { return decoder_ ? decoder_->Info().duration : 0; }
    const std::string& LastError() const { return error_; }
    // The picture; null until the first frame.
    std::shared_ptr<Texture> TargetTexture() const { return texture_; }
    int FramesShown() const { return framesShown_; }

    void AddPrepareCompleted(Callback cb) { prepareCompleted_.push_back(std::move(cb)); }
    void AddLoopPointReached(Callback cb) { loopPointReached_.push_back(std::move(cb)); }
    void AddErrorReceived(Callback cb) { errorReceived_.push_back(std::move(cb)); }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Open();
    void ShowFrame(std::vector<uint8_t>& rgba);
    void Fire(std::vector<Callback>& list);

    std::unique_ptr<VideoDecoder> decoder_;
    std::shared_ptr<Texture> texture_;
    std::vector<Callback> prepareCompleted_, loopPointReached_, errorReceived_;
    std::vector<uint8_t> frame_;
    std::string error_;
    std::string openedUrl_;
    double time_ = 0;
    bool preparing_ = false;
    bool prepared_ = false;
    bool playing_ = false;
    bool playAfterPrepare_ = false;
    bool failed_ = false;
    int framesShown_ = 0;
};

}  // namespace engine
