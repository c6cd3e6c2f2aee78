#pragma once
// A skeleton in the world: drawn by the render system in its sorting layer and order,
// animated once per frame in the systems' Update.
//
//   dog->SetSkin("Skin_3");
//   dog->SetToSetupPose();
//   TrackEntry* e = dog->AnimationState().SetAnimation(0, "Mouth_Attack", false);
//   e->SetTimeScale(2); e->SetMixDuration(0); e->SetAttachmentThreshold(1);
//
// Authored: `skeletonData` (path of the skeleton file), `initialSkin`,
// `animationName` and `loop` (played on track 0 when it loads), `timeScale`.
#include <string>

#include "engine/motion/AnimationSystem.h"
#include "engine/motion/SkeletonInstance.h"
#include "engine/render/Renderer.h"

namespace engine {

class SkeletonAnimation : public Renderer, public AnimationHost {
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

    engine::Skeleton& Skeleton();
    engine::AnimationState& AnimationState();
    // False (and a log line) for an unknown skin; the old skin stays.
    bool SetSkin(const std::string& name);
    void SetToSetupPose();

    // For authored callback lists: the animation on track 0, looped.
    void PlayLoop(const std::string& name);
    void PlayOnce(const std::string& name);
    void ApplySkin(const std::string& name) { SetSkin(name); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void TickAnimation(float scaledDt, float unscaledDt) override;
    void BuildDraw(DrawList& list, const Viewport& view) override;

private:
    void EnsureLoaded();
    SkeletonInstance instance_;
};

}  // namespace engine
