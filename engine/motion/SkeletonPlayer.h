#pragma once
// What the world skeleton (SkeletonAnimation) and the interface one (SkeletonGraphic) do
// alike: the authored settings, the lazy load on first use and the calls that drive the
// skeleton. The components add where it is drawn and when it is registered.
//
// Authored: `skeletonData` (path of the skeleton file), `initialSkin`,
// `animationName` and `loop` (played on track 0 when it loads), `timeScale`, `unscaledTime`.
#include <memory>
#include <string>

#include "engine/motion/AnimationSystem.h"
#include "engine/motion/SkeletonInstance.h"

namespace engine {

class SkeletonPlayer : public AnimationHost {
public:
    std::string skeletonData;
    std::string initialSkin;
    std::string animationName;
    bool loop = true;
    float timeScale = 1;
    bool unscaledTime = false;

    // For code and tests: use these data instead of loading `skeletonData`.
    void Initialize(std::shared_ptr<const SkeletonData> data);
    bool IsValid() const { return instance_.Valid(); }

    // For changes: the next frame poses it again from the animations.
    engine::Skeleton& Skeleton();
    // For reading the pose once loaded (IsValid): changes nothing.
    const engine::Skeleton& PosedSkeleton() const { return instance_.Posed(); }
    engine::AnimationState& AnimationState();
    // False (and a log line) for an unknown skin; the old skin stays.
    bool SetSkin(const std::string& name);
    void SetToSetupPose();

    // For authored callback lists: the animation on track 0, looped.
    void PlayLoop(const std::string& name);
    void PlayOnce(const std::string& name);
    void ApplySkin(const std::string& name) { SetSkin(name); }

    void TickAnimation(float scaledDt, float unscaledDt) override;

protected:
    // `kind` names the component in log lines.
    explicit SkeletonPlayer(const char* kind) : kind_(kind) {}
    // The name of the object the skeleton sits on, for log lines.
    virtual const std::string& OwnerName() const = 0;
    void EnsureLoaded();

    mutable SkeletonInstance instance_;  // sprites load on first draw

private:
    const char* kind_;
};

}  // namespace engine
