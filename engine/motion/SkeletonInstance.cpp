#include "engine/motion/SkeletonInstance.h"

#include "engine/core/Debug.h"
#include "engine/render/Sprite.h"

namespace engine {

void SkeletonInstance::Initialize(std::shared_ptr<const SkeletonData> data, const std::string& skin,
                                  const std::string& animation, bool loop) {
    sprites_.clear();
    if (!data) {
        skeleton_.reset();
        state_.reset();
        return;
    }
    skeleton_ = std::make_unique<Skeleton>(data);
    state_ = std::make_unique<AnimationState>(data);
    if (!skin.empty()) SetSkin(skin, data->name);
    if (!animation.empty()) state_->SetAnimation(0, animation, loop);
    Pose();
}

bool SkeletonInstance::Load(const std::string& path, const std::string& owner) {
    std::string error;
    auto data = SkeletonData::Load(path, &error);
    if (!data) {
        Debug::LogError("skeleton of '" + owner + "': " + error);
        return false;
    }
    Initialize(data, {}, {}, false);
    return true;
}

bool SkeletonInstance::SetSkin(const std::string& name, const std::string& owner) {
    if (!skeleton_) return false;
    if (!skeleton_->SetSkin(name)) {
        Debug::LogWarning("skeleton of '" + owner + "': no skin '" + name + "'");
        return false;
    }
    return true;
}

void SkeletonInstance::SetToSetupPose() {
    if (!skeleton_) return;
    skeleton_->SetToSetupPose();
    skeleton_->UpdateWorldTransform();
}

void SkeletonInstance::Tick(float dt) {
    if (!skeleton_) return;
    state_->Update(dt);
    Pose();
}

void SkeletonInstance::Pose() {
    if (!skeleton_) return;
    state_->Apply(*skeleton_);
    skeleton_->UpdateWorldTransform();
}

Sprite* SkeletonInstance::SpriteFor(const AttachmentData& a) {
    auto it = sprites_.find(a.sprite);
    if (it != sprites_.end()) return it->second.get();
    std::string error;
    auto s = Sprite::Load(a.sprite, DefaultSpriteSettings(), &error);
    if (!s) Debug::LogError("skeleton part '" + a.name + "': " + error);
    sprites_[a.sprite] = s;  // a broken part is reported once, then skipped
    return s.get();
}

}  // namespace engine
