/*
 * Forwards the calls of both skeleton components to one SkeletonInstance, loading the authored
 * skeleton first where its skeleton or state is needed, while Initialize supplies ready data and
 * so makes the lazy load do nothing.
 */
#include "engine/motion/SkeletonPlayer.h"

namespace engine {

void SkeletonPlayer::Initialize(std::shared_ptr<const SkeletonData> data) {
    instance_.Initialize(std::move(data), initialSkin, animationName, loop);
}

void SkeletonPlayer::EnsureLoaded() {
    instance_.EnsureLoaded(skeletonData, initialSkin, animationName, loop, kind_, OwnerName());
}

engine::Skeleton& SkeletonPlayer::Skeleton() {
    EnsureLoaded();
    return instance_.GetSkeleton();
}

engine::AnimationState& SkeletonPlayer::AnimationState() {
    EnsureLoaded();
    return instance_.State();
}

bool SkeletonPlayer::SetSkin(const std::string& name) {
    EnsureLoaded();
    bool ok = instance_.SetSkin(name, OwnerName());
    // Poses at once, without moving time, so the new skin's parts do not wait for the next Tick.
    instance_.Pose();
    return ok;
}

void SkeletonPlayer::SetToSetupPose() {
    EnsureLoaded();
    instance_.SetToSetupPose();
}

void SkeletonPlayer::PlayLoop(const std::string& name) { AnimationState().SetAnimation(0, name, true); }
void SkeletonPlayer::PlayOnce(const std::string& name) { AnimationState().SetAnimation(0, name, false); }

void SkeletonPlayer::TickAnimation(float scaledDt, float unscaledDt) {
    instance_.Tick((unscaledTime ? unscaledDt : scaledDt) * timeScale);
}

}  // namespace engine
