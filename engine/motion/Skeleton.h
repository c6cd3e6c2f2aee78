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
    bool keyed = false;   // reset or keyed by the pose being built
    bool listed = false;  // keyed by it (in the skeleton's list of keyed bones)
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

    // A pose built from the setup pose by animations (AnimationState::Apply).
    // BeginPose(true) puts every bone and slot colour back to the setup pose;
    // BeginPose(false), when nothing but poses changed the skeleton since the last one,
    // only what that pose keyed: the rest still is at the setup pose. Animations key
    // through PoseBone, PoseSlot (its colour) and KeyAttachment (a name held by this
    // skeleton's data); EndPose shows the parts, each slot switched once, and builds the
    // world transforms: after BeginPose(false) only of keyed bones and their children.
    void BeginPose(bool all);
    Bone& PoseBone(int bone) {
        Bone& b = bones_[static_cast<size_t>(bone)];
        b.keyed = true;
        if (!b.listed) {
            b.listed = true;
            bonesKeyed_.push_back(bone);
        }
        return b;
    }
    Slot& PoseSlot(int slot) {
        SlotKeys& k = keys_[static_cast<size_t>(slot)];
        if (!k.colorKeyed) {
            k.colorKeyed = true;
            colorsKeyed_.push_back(slot);
        }
        return slots_[static_cast<size_t>(slot)];
    }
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
    const Bone* Parent(const Bone& b) const {
        return b.data->parent >= 0 ? &bones_[static_cast<size_t>(b.data->parent)] : nullptr;
    }

    // Per slot, the part EndPose shows (the setup one outside a pose) and whether this
    // pose keyed its part or its colour.
    struct SlotKeys {
        const std::string* part = nullptr;
        bool partKeyed = false, colorKeyed = false;
    };
    std::vector<SlotKeys> keys_;
    // What this pose keys (each once), and what the last one keyed: reset by the next.
    std::vector<int> bonesKeyed_, lastBones_, partsKeyed_, lastParts_, colorsKeyed_, lastColors_;
    bool allPosed_ = true;  // this pose began from the whole setup pose

    const SkinData* skin_ = nullptr;
    const SkinData* defaultSkin_ = nullptr;
};

}  // namespace engine
