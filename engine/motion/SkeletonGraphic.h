#pragma once
// A skeleton drawn by the interface, inside a canvas, in the graphics' order (menus
// show the dog too). The same runtime as SkeletonAnimation; the skeleton's origin
// sits at the rectangle's pivot and one skeleton unit spans `unitsPerSkeletonUnit`
// reference pixels (100, the interface's usual sprite density).
#include <string>

#include "engine/motion/AnimationSystem.h"
#include "engine/motion/SkeletonInstance.h"
#include "engine/ui/Graphic.h"

namespace engine {

class SkeletonGraphic : public Graphic, public AnimationHost {
public:
    std::string skeletonData;
    std::string initialSkin;
    std::string animationName;
    bool loop = true;
    float timeScale = 1;
    bool unscaledTime = false;
    float unitsPerSkeletonUnit = 100;

    void Initialize(std::shared_ptr<const SkeletonData> data);
    bool IsValid() const { return instance_.Valid(); }

    engine::Skeleton& Skeleton();
    engine::AnimationState& AnimationState();
    bool SetSkin(const std::string& name);
    void SetToSetupPose();
    void PlayLoop(const std::string& name);
    void PlayOnce(const std::string& name);
    void ApplySkin(const std::string& name) { SetSkin(name); }

    void PopulateMesh(UIMesh& mesh) const override;
    // Presses go through: a skeleton is a picture, not a control.
    bool HitTest(Vec2 /*local*/) const override { return false; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void TickAnimation(float scaledDt, float unscaledDt) override;

private:
    void EnsureLoaded();
    mutable SkeletonInstance instance_;  // sprites load on first draw
};

}  // namespace engine
