/*
 * Update drives everything here. Prepare opens the decoder at once but leaves the outcome pending,
 * the next Update turns it into ready or failed, and later Updates advance the clock, show the
 * frame due and detect the end. Play before readiness only records the wish, which that same
 * Update honours.
 */
#include "engine/video/VideoPlayer.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"

namespace engine {

void VideoPlayer::Start() {
    if (playOnAwake && !playing_) Play();
}

void VideoPlayer::Open() {
    decoder_.reset();
    failed_ = false;
    error_.clear();
    // Prepare and Play compare this with url, so assigning a new url makes the open clip stale and
    // forces a reopen.
    openedUrl_ = url;
    std::string err;
    decoder_ = Video::Backend()->Open(url, &err);
    if (!decoder_) {
        failed_ = true;
        error_ = err.empty() ? url + ": cannot be played" : err;
        Debug::LogWarning("VideoPlayer: " + error_);
    }
}

void VideoPlayer::Prepare() {
    if (prepared_ && openedUrl_ == url) return;
    prepared_ = false;
    playing_ = false;
    time_ = 0;
    Open();
    // Readiness is reported on the next frame, as a player that prepares in the
    // background would, so callers never see their callback inside Prepare.
    preparing_ = true;
}

void VideoPlayer::Play() {
    if (!prepared_ || openedUrl_ != url) {
        playAfterPrepare_ = true;
        // While the same url is still preparing, the recorded wish is enough. After a failed open
        // nothing is pending, so Play tries again.
        if (!preparing_ || openedUrl_ != url) Prepare();
        return;
    }
    playing_ = true;
}

void VideoPlayer::Pause() { playing_ = false; }

void VideoPlayer::Stop() {
    decoder_.reset();
    prepared_ = preparing_ = playing_ = playAfterPrepare_ = false;
    time_ = 0;
}

void VideoPlayer::Fire(std::vector<Callback>& list) {
    // A callback may prepare another clip or destroy this object: run a copy.
    auto copy = list;
    for (auto& cb : copy)
        if (cb) cb(*this);
}

void VideoPlayer::ShowFrame(std::vector<uint8_t>& rgba) {
    const VideoInfo& info = decoder_->Info();
    // A texture of the same size is refilled in place, so the components keep the one they hold;
    // only a new texture has to be assigned.
    bool fresh = !texture_ || texture_->Width() != info.width || texture_->Height() != info.height;
    if (fresh) {
        texture_ = Texture::FromRgba(info.width, info.height, rgba.data(), "video:" + openedUrl_);
        if (!texture_) return;
        texture_->SetStreaming(true);
        if (auto* raw = GetComponent<RawImage>()) raw->SetTexture(texture_);
        if (auto* sr = GetComponent<SpriteRenderer>()) sr->SetSprite(Sprite::Create(texture_));
    } else {
        texture_->UpdateRgba(rgba.data());
    }
    ++framesShown_;
}

void VideoPlayer::Update() {
    if (preparing_) {
        preparing_ = false;
        if (failed_) {
            playAfterPrepare_ = false;
            Fire(errorReceived_);
            return;
        }
        prepared_ = true;
        if (playAfterPrepare_) {
            playAfterPrepare_ = false;
            playing_ = true;
        }
        // State is settled before the callbacks run, so a Pause or Stop made inside one is not
        // overwritten here.
        Fire(prepareCompleted_);
        if (!decoder_) return;  // a callback stopped or replaced the clip
    }
    if (!playing_ || !decoder_) return;
    time_ += Time::UnscaledDeltaTime();
    if (decoder_->FrameAt(time_, frame_)) ShowFrame(frame_);
    double length = decoder_->Info().duration;
    // With a length of 0 only the decoder can end the clip. With 10 seconds, a step from 9.99 to
    // 10.01 ends it.
    bool ended = (length > 0 && time_ >= length) || decoder_->Finished();
    if (!ended) return;
    if (isLooping) {
        std::string again = url;
        Open();
        time_ = 0;
        playing_ = decoder_ != nullptr;
    } else {
        playing_ = false;
    }
    // Runs at every end, looping or not, after the restart or stop has taken effect.
    Fire(loopPointReached_);
}

void VideoPlayer::OnDestroy() { decoder_.reset(); }

}  // namespace engine
