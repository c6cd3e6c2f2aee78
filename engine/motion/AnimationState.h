#pragma once
// Plays animations of a skeleton on numbered tracks. Each track has a current entry,
// a queue of entries to follow it, and the entry it is blending away from. Higher
// tracks are applied after lower ones, so they win where both key the same bone.
//
//   state.SetAnimation(0, "start", false);
//   state.AddAnimation(0, "idle", true, 0);   // follows "start" as it ends
//
// Bone timelines are relative to the setup pose (rotation and translation add to it,
// scale multiplies it); every Apply starts from the setup pose, so bones and slots an
// animation does not key show their setup values.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/motion/Skeleton.h"
#include "engine/motion/TrackEntry.h"

namespace engine {

class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);

    // Replaces the track's animation at once (blending over the entry's MixDuration,
    // the skeleton's default mix to begin with) and drops what was queued. Null, with
    // a log line, for an unknown animation name.
    TrackEntry* SetAnimation(int track, const std::string& name, bool loop);
    // Queues an animation after the last one on the track. delay > 0: seconds after
    // that one starts; delay <= 0: when it ends (less the mix, so the blend ends as
    // it does), plus delay. On an empty track it starts after `delay`.
    TrackEntry* AddAnimation(int track, const std::string& name, bool loop, float delay);
    void ClearTrack(int track);
    void ClearTracks();
    TrackEntry* GetCurrent(int track) const;
    int TrackCount() const { return static_cast<int>(tracks_.size()); }

    // Moves every track on by `dt` seconds, fires events and callbacks, starts queued entries.
    void Update(float dt);
    // Poses the skeleton from the tracks (bones, slots and world transforms).
    void Apply(Skeleton& skeleton) const { Apply(skeleton, true); }
    // The same; `fromSetup` false when nothing but this state's poses changed the
    // skeleton since the last one (Skeleton::BeginPose).
    void Apply(Skeleton& skeleton, bool fromSetup) const;
    // Apply would pose the skeleton as the last Apply did: the same entries shown, with
    // the same blend, each of an animation whose pose does not change with time. (What
    // else was done to the skeleton since is the caller's to know.)
    bool RepeatsLastPose() const;

    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }

    std::function<void(TrackEntry&)> onStart, onComplete, onEnd;
    std::function<void(TrackEntry&, const SkeletonEventData&)> onEvent;

private:
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::vector<std::shared_ptr<TrackEntry>> queue;
    };
    std::shared_ptr<TrackEntry> NewEntry(int track, const SkeletonAnimationData& anim, bool loop);
    Track& TrackAt(int track);
    void Begin(TrackEntry& e);
    void End(std::shared_ptr<TrackEntry> e);
    void Advance(TrackEntry& e, float dt, bool fireEvents);
    void ApplyEntry(Skeleton& s, const TrackEntry& e, float alpha, bool attachments) const;

    // What an Apply shows, track by track; `timeless` when no part of it moves with time.
    struct Shown {
        const SkeletonAnimationData* cur = nullptr;
        const SkeletonAnimationData* from = nullptr;
        float alpha = 1;
        bool fromShows = false;
        bool operator==(const Shown&) const = default;
    };
    bool Showing(std::vector<Shown>& out) const;
    mutable std::vector<Shown> lastShown_, shownScratch_;
    mutable bool lastTimeless_ = false;

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Track> tracks_;
    std::vector<std::shared_ptr<TrackEntry>> ended_;  // kept alive until the next Update
    float timeScale_ = 1;
};

}  // namespace engine
