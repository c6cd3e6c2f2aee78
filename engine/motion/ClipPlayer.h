#pragma once
// Plays one AnimationClip on an object: binds its tracks to the objects and
// components they name, writes the pose for the current time and fires the clip's
// events as time passes them. Shared by Animator (one player per layer) and Animation.
//
// Events: each fires once each time play passes its time (once per play for a clip
// that does not loop, once per cycle for one that does); an event at the start time
// fires on the first advance after Start. They call the operation by name on every
// component of the animated object that has it.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/motion/AnimationClip.h"

namespace engine {

class Component;
class GameObject;
class Transform;
struct FieldInfo;

class ClipPlayer {
public:
    // Plays `clip` from `startTime` seconds and writes that pose at once (no events yet).
    void Start(std::shared_ptr<const AnimationClip> clip, GameObject& root, float startTime);
    void Stop();

    // Moves time on by `dt` (the clip's own speed applied here), fires the events passed
    // and writes the pose. Returns true on the call in which a non-looping clip ends.
    bool Advance(float dt);
    // Writes the pose for the current time.
    void Sample();

    bool Playing() const { return clip_ != nullptr && !finished_; }
    bool HasClip() const { return clip_ != nullptr; }
    const AnimationClip* Clip() const { return clip_.get(); }
    float Time() const { return time_; }
    // Time / length; past 1 after full cycles of a looping clip.
    float NormalizedTime() const;

private:
    struct Binding {
        Ref<GameObject> object;
        Ref<Component> component;
        const FieldInfo* field = nullptr;
    };
    void Bind(GameObject& root);
    void Apply(const AnimTrack& track, const Binding& b, float time);
    // Fires events with times between from and to (each end included or not). False
    // when an event stopped or restarted this player, or destroyed its object.
    bool FireEvents(float from, float to, bool closedStart, bool closedEnd, uint64_t play);

    std::shared_ptr<const AnimationClip> clip_;
    std::vector<Binding> bindings_;
    Ref<GameObject> root_;
    float time_ = 0;  // inside the current cycle
    int cycles_ = 0;
    bool fresh_ = false;  // no advance since Start
    bool finished_ = false;
    uint64_t play_ = 0;  // bumped by Start and Stop, so events that restart us are noticed
};

}  // namespace engine
