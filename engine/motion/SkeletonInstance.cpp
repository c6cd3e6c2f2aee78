/*
 * Runs one live skeleton and puts off posing until the pose is needed. Tick advances the animation
 * time and marks the pose stale; Pose applies the animations and clears the mark. While posed_
 * holds, the skeleton stands as the last pose left it, so Apply can reset less and Tick may skip;
 * SetSkin and SetToSetupPose clear it. PartQuad turns a slot of the posed skeleton into a sprite
 * and four corners.
 */
#include "engine/motion/SkeletonInstance.h"

#include "engine/core/Debug.h"
#include "engine/render/Sprite.h"

namespace engine {

namespace {
// Stands in for a skeleton that failed to load.
std::shared_ptr<const SkeletonData> EmptyData() {
    // Built once and shared. It has a root bone but no slots, so it can be posed like any other
    // and draws nothing.
    static std::shared_ptr<const SkeletonData> empty = [] {
        auto d = std::make_shared<SkeletonData>();
        d->name = "(missing)";
        d->bones.push_back(BoneData{"root"});
        return std::shared_ptr<const SkeletonData>(d);
    }();
    return empty;
}
}  // namespace

void SkeletonInstance::Initialize(std::shared_ptr<const SkeletonData> data, const std::string& skin,
                                  const std::string& animation, bool loop) {
    loadTried_ = true;
    // Both caches belong to the old skeleton; drawn_ even compares pointers into its data, so they
    // go before new data arrives.
    sprites_.clear();
    drawn_.clear();
    posed_ = stale_ = false;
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

// A failed load leaves the current skeleton in place.
bool SkeletonInstance::Load(const std::string& path, const std::string& owner) {
    std::string error;
    auto data = SkeletonData::Load(path, &error);
    if (!data) {
        Debug::LogFault("skeleton of '" + owner + "': " + error);
        return false;
    }
    Initialize(data, {}, {}, false);
    return true;
}

void SkeletonInstance::EnsureLoaded(const std::string& path, const std::string& skin, const std::string& animation,
                                    bool loop, const char* kind, const std::string& owner) {
    // Only the first attempt counts, even a failed one, so a bad path is logged once. Initialize
    // sets the flag too, so a skeleton set up by hand is not replaced.
    if (loadTried_) return;
    loadTried_ = true;
    std::shared_ptr<const SkeletonData> data;
    if (!path.empty()) {
        std::string error;
        data = SkeletonData::Load(path, &error);
        if (!data) Debug::LogFault(std::string(kind) + " on '" + owner + "': " + error);
    }
    if (data)
        Initialize(data, skin, animation, loop);
    else
        Initialize(EmptyData(), {}, {}, false);
}

bool SkeletonInstance::SetSkin(const std::string& name, const std::string& owner) {
    if (!skeleton_) return false;
    // A pose left pending by Tick is applied first, so the skin change lands after it. With posed_
    // cleared, the next Pose passes true to Apply.
    PoseIfStale();
    posed_ = false;
    if (!skeleton_->SetSkin(name)) {
        Debug::LogWarning("skeleton of '" + owner + "': no skin '" + name + "'");
        return false;
    }
    return true;
}

void SkeletonInstance::SetToSetupPose() {
    if (!skeleton_) return;
    PoseIfStale();
    posed_ = false;
    skeleton_->SetToSetupPose();
    // No Apply follows here, so the world transforms must be rebuilt by hand.
    skeleton_->UpdateWorldTransform();
}

void SkeletonInstance::Tick(float dt) {
    if (!skeleton_) return;
    state_->Update(dt);
    // Several ticks before a draw cost one pose: two of 0.016 advance the time by 0.032.
    if (stale_) return;
    // A skeleton at rest (its animations hold one pose) would be posed as it stands.
    if (posed_ && state_->RepeatsLastPose()) return;
    stale_ = true;
}

void SkeletonInstance::Pose() {
    if (!skeleton_) return;
    // Untouched since the last pose: only what that pose keyed goes back to the setup
    // pose, and EndPose builds the world transforms.
    state_->Apply(*skeleton_, !posed_);
    posed_ = true;
    stale_ = false;
}

// The pointer is owned by sprites_ and lasts until Initialize clears it.
Sprite* SkeletonInstance::SpriteFor(const AttachmentData& a) {
    auto it = sprites_.find(a.sprite);
    if (it != sprites_.end()) return it->second.get();
    std::string error;
    auto s = Sprite::Load(a.sprite, DefaultSpriteSettings(), &error);
    if (!s) Debug::LogFault("skeleton part '" + a.name + "': " + error);
    sprites_[a.sprite] = s;  // a broken part is reported once, then skipped
    return s.get();
}

Sprite* SkeletonInstance::PartQuad(size_t slot, Vec2 corner[4]) {
    const Slot& s = Posed().Slots()[slot];
    const AttachmentData* att = s.attachment;
    if (!att) return nullptr;
    if (drawn_.size() != skeleton_->Slots().size()) drawn_.assign(skeleton_->Slots().size(), {});
    DrawnPart& drawn = drawn_[slot];
    // The path look-up runs only when the slot's attachment has changed.
    if (drawn.attachment != att) drawn = {att, SpriteFor(*att)};
    Sprite* sprite = drawn.sprite;
    if (!sprite) return nullptr;
    Vec2 size = sprite->Size();
    if (att->width > 0) size.x = att->width;
    if (att->height > 0) size.y = att->height;
    const Vec2 pivot = sprite->Pivot();
    // The pivot is a fraction of the size: 2 by 4 with pivot (0.5, 0.25) spans x from -1 to 1 and
    // y from -1 to 3.
    const float x0 = -pivot.x * size.x, x1 = (1 - pivot.x) * size.x;
    const float y0 = -pivot.y * size.y, y1 = (1 - pivot.y) * size.y;
    // The right-hand factor acts first: the part is placed within its bone, then carried into the
    // skeleton's space.
    const Affine2 m = skeleton_->Bones()[static_cast<size_t>(s.data->bone)].world *
                      Affine2::FromTRS(att->x, att->y, att->rotation, att->scaleX, att->scaleY);
    corner[0] = m.Apply({x0, y0});
    corner[1] = m.Apply({x0, y1});
    corner[2] = m.Apply({x1, y1});
    corner[3] = m.Apply({x1, y0});
    return sprite;
}

}  // namespace engine
