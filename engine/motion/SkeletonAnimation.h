#pragma once
// A skeleton in the world: drawn by the render system in its sorting layer and order,
// animated once per frame in the systems' Update.
//
//   dog->SetSkin("Skin_3");
//   dog->SetToSetupPose();
//   TrackEntry* e = dog->AnimationState().SetAnimation(0, "Mouth_Attack", false);
//   e->SetTimeScale(2); e->SetMixDuration(0); e->SetAttachmentThreshold(1);
//
// Authored settings and the driving calls come from SkeletonPlayer.
#include <string>

#include "engine/motion/SkeletonPlayer.h"
#include "engine/render/Renderer.h"

namespace engine {

class SkeletonAnimation : public Renderer, public SkeletonPlayer {
public:
    SkeletonAnimation() : SkeletonPlayer("SkeletonAnimation") {}

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void BuildDraw(DrawList& list, const Viewport& view) override;

protected:
    const std::string& OwnerName() const override;
};

}  // namespace engine
