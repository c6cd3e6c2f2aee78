#pragma once
// One animation playing, queued or mixing out on a track of an AnimationState.
// The pointer AnimationState hands out stays valid while the entry is queued,
// current or mixing out, and during its own OnEnd callback; do not keep it after.
#include <functional>
#include <memory>
#include <string>

namespace engine {

struct SkeletonAnimationData;
struct SkeletonEventData;

class TrackEntry {
public:
    const SkeletonAnimationData* Animation() const { return animation_; }
    const std::string& AnimationName() const;
    int TrackIndex() const { return track_; }
    bool Loop() const { return loop_; }
    void SetLoop(bool l) { loop_ = l; }

    // Speed of this entry (2 plays twice as fast).
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    // Seconds over which this entry blends in over the one it replaces (0: at once).
    float MixDuration() const { return mixDuration_; }
    void SetMixDuration(float d) { mixDuration_ = d < 0 ? 0 : d; }
    // While this entry is mixed out, its attachment keys keep showing until the mix
    // is this far along (0..1); 1 keeps them to the end of the mix.
    float AttachmentThreshold() const { return attachmentThreshold_; }
    void SetAttachmentThreshold(float t) { attachmentThreshold_ = t; }
    // Seconds (of the previous entry's time) before a queued entry starts.
    float Delay() const { return delay_; }
    void SetDelay(float d) { delay_ = d; }

    // Seconds this entry has played (its time scale applied).
    float TrackTime() const { return trackTime_; }
    // Where in the animation it is: wrapped for loops, held at the end otherwise.
    float AnimationTime() const;
    float MixTime() const { return mixTime_; }
    // True once a non-looping entry reached its end (a looping one: after a cycle).
    bool IsComplete() const;
    const TrackEntry* MixingFrom() const { return mixingFrom_.get(); }

    // Callbacks for this entry only (the AnimationState has the same for all).
    std::function<void(TrackEntry&)> onStart, onComplete, onEnd;
    std::function<void(TrackEntry&, const SkeletonEventData&)> onEvent;

private:
    friend class AnimationState;
    const SkeletonAnimationData* animation_ = nullptr;
    int track_ = 0;
    bool loop_ = false;
    float timeScale_ = 1;
    float mixDuration_ = 0;
    float attachmentThreshold_ = 0;
    float delay_ = 0;
    float trackTime_ = 0;
    float mixTime_ = 0;
    bool started_ = false;
    std::shared_ptr<TrackEntry> mixingFrom_;
};

}  // namespace engine
