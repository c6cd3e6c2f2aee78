#pragma once
// Plays one clip of an animation set on its object, the simple way: Play() starts
// it from the beginning, IsPlaying() tells whether it still runs. A clip that does
// not loop stops on its last pose. With playAutomatically the clip starts whenever
// the component is enabled.
//
// Authored: `clips` names the animation set by path, `clip` the clip in it (the
// first one when empty).
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/motion/AnimationClip.h"
#include "engine/motion/AnimationSystem.h"
#include "engine/motion/ClipPlayer.h"

namespace engine {

class Animation : public Component, public AnimationHost {
public:
    std::string clips;  // resource path of the animation set
    std::string clip;   // the default clip
    bool playAutomatically = false;
    bool unscaledTime = false;

    void SetClips(std::shared_ptr<const AnimationSet> set);
    // Starts the default clip from its beginning (again, if it is already playing).
    void Play();
    // Starts the named clip; false (and a log line) when the set has none of that name.
    bool Play(const std::string& name);
    void Stop();
    bool IsPlaying() const { return player_.Playing(); }
    bool IsPlaying(const std::string& name) const;
    const AnimationClip* CurrentClip() const { return player_.Clip(); }

    // For authored callback lists: Play(name).
    void PlayClip(const std::string& name) { Play(name); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void TickAnimation(float scaledDt, float unscaledDt) override;

private:
    void EnsureLoaded();
    std::shared_ptr<const AnimationSet> set_;
    ClipPlayer player_;
    bool loadTried_ = false;
};

}  // namespace engine
