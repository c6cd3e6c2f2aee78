#pragma once
// Plays named states (clips of an AnimationSet) on layers. Play(state, layer, time)
// starts a state from its beginning (or from a normalized time), replacing whatever
// that layer played; layers are written in ascending order, so a higher layer wins
// where two animate the same property. A state that does not loop holds its last
// pose, or goes on to its "next" state. When the animator is enabled, layers that
// play nothing start their default state.
//
// Authored: `controller` names the animation set by path ("Anim/Fade"); loaded on Awake.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/motion/AnimationClip.h"
#include "engine/motion/AnimationSystem.h"
#include "engine/motion/ClipPlayer.h"

namespace engine {

class Animator : public Component, public AnimationHost {
public:
    std::string controller;  // resource path of the animation set
    float speed = 1;
    bool unscaledTime = false;  // keeps playing while the game is paused

    void SetController(std::shared_ptr<const AnimationSet> set);
    const AnimationSet* Controller() const { return set_.get(); }

    // Plays `state` on `layer` from `normalizedTime` (0 = its beginning). An unknown
    // state leaves the layer as it was and logs the name.
    void Play(const std::string& state, int layer = 0, float normalizedTime = 0);
    void Stop();
    bool HasState(const std::string& state) const;

    // The state a layer plays ("" when none), its normalized time, and whether it is
    // still moving (a finished, non-looping state is not).
    std::string CurrentState(int layer = 0) const;
    float NormalizedTime(int layer = 0) const;
    bool IsPlaying(int layer = 0) const;
    int LayerCount() const;

    float Speed() const { return speed; }
    void SetSpeed(float s) { speed = s; }

    // For authored callback lists and prefabs: Play(state) on layer 0.
    void PlayState(const std::string& state) { Play(state); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void TickAnimation(float scaledDt, float unscaledDt) override;

private:
    void EnsureLoaded();
    std::shared_ptr<const AnimationSet> set_;
    std::vector<ClipPlayer> layers_;
    bool loadTried_ = false;
};

}  // namespace engine
