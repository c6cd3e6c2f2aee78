#pragma once
// One posed instance of a SkeletonData: bone poses, slot colours and attachments,
// the skin in use, and the bones' world transforms (in the skeleton's own space,
// before the owning object's transform).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/motion/SkeletonData.h"

namespace engine {

// 2D affine transform: x' = a x + b y + tx, y' = c x + d y + ty.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 Apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + b * o.c, a * o.b + b * o.d,        c * o.a + d * o.c,
                c * o.b + d * o.d, a * o.tx + b * o.ty + tx, c * o.tx + d * o.ty + ty};
    }
    static Affine2 FromTRS(float x, float y, float rotationDeg, float sx, float sy);
};

struct Bone {
    const BoneData* data = nullptr;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    Affine2 world;
    // The local transform of the pose it was last built from: most bones hold still
    // between frames, and building it takes a sine and a cosine.
    Affine2 local;
    float builtFrom[5] = {0, 0, 0, 1, 1};
    bool localBuilt = false;
    // `world` changed in the last UpdateWorldTransform (a child whose own pose held
    // still keeps its world transform unless this is set on its parent).
    bool worldChanged = true;
};

struct Slot {
    const SlotData* data = nullptr;
    Color color = Color::White();
    std::string attachmentName;
    const AttachmentData* attachment = nullptr;  // looked up in the skin, then "default"
    // Every pose sets the setup names again and animations key others over them: the
    // attachments already looked up for this slot under the current skin, by name.
    std::vector<std::pair<std::string, const AttachmentData*>> lookedUp;
    // The skeleton data's own string `attachmentName` was last set from (the setup
    // part, or an attachment key), or null: such a string never changes, so setting
    // the same one again needs no comparison.
    const std::string* nameFrom = nullptr;
};

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& Data() const { return *data_; }
    std::shared_ptr<const SkeletonData> SharedData() const { return data_; }

    // Switches to a skin by name; attachments missing in it come from "default".
    // False (the skin unchanged) for an unknown name. An empty name means "default".
    bool SetSkin(const std::string& name);
    const SkinData* Skin() const { return skin_; }
    std::string SkinName() const { return skin_ ? skin_->name : std::string(); }

    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();
    void UpdateWorldTransform();

    // A pose built from the setup pose by animations (AnimationState::Apply): bones and
    // slot colours go back to the setup pose at once, while each slot's part is only
    // noted (KeyAttachment, a name held by this skeleton's data) and shown by EndPose, so
    // a slot keyed away from its setup part is not switched twice a frame.
    void BeginPose();
    void KeyAttachment(int slot, const std::string& name);
    void EndPose();

    // An attachment of the current skin (or "default") for a slot; null when none.
    const AttachmentData* FindAttachment(int slot, const std::string& name) const;
    // Shows `name` on the slot (empty hides it).
    void SetAttachment(int slot, const std::string& name);
    // The same for a name held by this skeleton's data (a setup part, an attachment key).
    void SetAttachmentFromData(int slot, const std::string& name);
    // The slot's colour with the skin's recolouring applied.
    Color SlotColor(int slot) const;

    std::vector<Bone>& Bones() { return bones_; }
    const std::vector<Bone>& Bones() const { return bones_; }
    std::vector<Slot>& Slots() { return slots_; }
    const std::vector<Slot>& Slots() const { return slots_; }
    Bone* FindBone(const std::string& name);
    Slot* FindSlot(const std::string& name);

    Color color = Color::White();  // multiplied over every slot

private:
    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    void ShowAttachment(Slot& s, int slot, const std::string& name);

    std::vector<const std::string*> keyed_;  // per slot, between BeginPose and EndPose

    const SkinData* skin_ = nullptr;
    const SkinData* defaultSkin_ = nullptr;
};

}  // namespace engine
