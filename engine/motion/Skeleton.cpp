#include "engine/motion/Skeleton.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine {

Affine2 Affine2::FromTRS(float x, float y, float rotationDeg, float sx, float sy) {
    float r = rotationDeg * kDeg2Rad;
    // Most bones and every part are unturned: the cosine of +0 or -0 is 1 and its sine
    // the zero itself, so the same bits come out without either.
    float cs = 1, sn = r;
    if (r != 0) {
        cs = std::cos(r);
        sn = std::sin(r);
    }
    return {cs * sx, -sn * sy, sn * sx, cs * sy, x, y};
}

namespace {

void ResetToSetup(Bone& b) {
    b.x = b.data->x;
    b.y = b.data->y;
    b.rotation = b.data->rotation;
    b.scaleX = b.data->scaleX;
    b.scaleY = b.data->scaleY;
}

// Builds the local transform again unless the pose is the one it was built from; true
// when it built it. Bit for bit: a pose equal only as numbers (0 and -0) may build a
// different transform.
bool BuildLocal(Bone& b) {
    const float pose[5] = {b.x, b.y, b.rotation, b.scaleX, b.scaleY};
    if (b.localBuilt && std::memcmp(pose, b.builtFrom, sizeof pose) == 0) return false;
    b.local = Affine2::FromTRS(b.x, b.y, b.rotation, b.scaleX, b.scaleY);
    std::copy(pose, pose + 5, b.builtFrom);
    b.localBuilt = true;
    return true;
}

// Parents come first: a bone whose local transform and parent held still keeps its world.
void BuildWorld(Bone& b, const Bone* parent, bool localChanged) {
    b.worldChanged = localChanged || (parent && parent->worldChanged);
    if (b.worldChanged) b.world = parent ? parent->world * b.local : b.local;
}

}  // namespace

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    bones_.resize(data_->bones.size());
    for (size_t i = 0; i < bones_.size(); ++i) bones_[i].data = &data_->bones[i];
    slots_.resize(data_->slots.size());
    for (size_t i = 0; i < slots_.size(); ++i) slots_[i].data = &data_->slots[i];
    defaultSkin_ = data_->DefaultSkin();
    skin_ = defaultSkin_;
    SetToSetupPose();
    UpdateWorldTransform();
}

bool Skeleton::SetSkin(const std::string& name) {
    const SkinData* s = name.empty() ? defaultSkin_ : data_->FindSkin(name);
    if (!s && !name.empty()) return false;
    skin_ = s;
    // Re-resolve what each slot shows under the new skin.
    for (size_t i = 0; i < slots_.size(); ++i) {
        slots_[i].lookedUp.clear();
        SetAttachment(static_cast<int>(i), slots_[i].attachmentName);
    }
    return true;
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (Bone& b : bones_) ResetToSetup(b);
}

void Skeleton::SetSlotsToSetupPose() {
    for (size_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        s.color = s.data->color;
        // Most slots show their setup part already (SetAttachment would keep it too).
        SetAttachmentFromData(static_cast<int>(i), s.data->attachment);
    }
}

void Skeleton::BeginPose(bool all) {
    allPosed_ = all;
    if (keys_.size() != slots_.size()) {
        keys_.assign(slots_.size(), {});
        for (size_t i = 0; i < slots_.size(); ++i) keys_[i].part = &slots_[i].data->attachment;
    }
    if (all) {
        SetBonesToSetupPose();
        for (Bone& b : bones_) b.keyed = true;
        for (Slot& sl : slots_) sl.color = sl.data->color;
    } else {
        for (int i : lastBones_) {
            Bone& b = bones_[static_cast<size_t>(i)];
            ResetToSetup(b);
            b.keyed = true;
        }
        for (int i : lastColors_) slots_[static_cast<size_t>(i)].color = slots_[static_cast<size_t>(i)].data->color;
    }
    bonesKeyed_.clear();
    partsKeyed_.clear();
    colorsKeyed_.clear();
}

void Skeleton::KeyAttachment(int slot, const std::string& name) {
    if (slot < 0 || static_cast<size_t>(slot) >= keys_.size()) return;
    SlotKeys& k = keys_[static_cast<size_t>(slot)];
    k.part = &name;
    if (!k.partKeyed) {
        k.partKeyed = true;
        partsKeyed_.push_back(slot);
    }
}

void Skeleton::EndPose() {
    if (allPosed_) {
        for (size_t i = 0; i < slots_.size(); ++i) SetAttachmentFromData(static_cast<int>(i), *keys_[i].part);
    } else {
        // Keyed last time and not now: back to the setup part (keys_ holds it).
        for (int i : lastParts_)
            if (!keys_[static_cast<size_t>(i)].partKeyed) SetAttachmentFromData(i, *keys_[static_cast<size_t>(i)].part);
        for (int i : partsKeyed_) SetAttachmentFromData(i, *keys_[static_cast<size_t>(i)].part);
    }
    for (int i : partsKeyed_) {
        SlotKeys& k = keys_[static_cast<size_t>(i)];
        k.part = &slots_[static_cast<size_t>(i)].data->attachment;
        k.partKeyed = false;
    }
    for (int i : colorsKeyed_) keys_[static_cast<size_t>(i)].colorKeyed = false;
    for (int i : bonesKeyed_) bones_[static_cast<size_t>(i)].listed = false;
    lastBones_.swap(bonesKeyed_);
    lastParts_.swap(partsKeyed_);
    lastColors_.swap(colorsKeyed_);
    if (allPosed_) {
        UpdateWorldTransform();
        return;
    }
    for (Bone& b : bones_) {
        // A bone not keyed still has the pose its local transform was built from.
        const bool keyed = b.keyed;
        b.keyed = false;
        BuildWorld(b, Parent(b), keyed && BuildLocal(b));
    }
}

void Skeleton::UpdateWorldTransform() {
    for (Bone& b : bones_) {
        b.keyed = false;
        BuildWorld(b, Parent(b), BuildLocal(b));
    }
}

const AttachmentData* Skeleton::FindAttachment(int slot, const std::string& name) const {
    if (name.empty()) return nullptr;
    auto look = [&](const SkinData* s) -> const AttachmentData* {
        if (!s) return nullptr;
        auto it = s->attachments.find(slot);
        if (it == s->attachments.end()) return nullptr;
        auto a = it->second.find(name);
        return a == it->second.end() ? nullptr : &a->second;
    };
    if (const AttachmentData* a = look(skin_)) return a;
    return look(defaultSkin_);
}

void Skeleton::SetAttachment(int slot, const std::string& name) {
    if (slot < 0 || static_cast<size_t>(slot) >= slots_.size()) return;
    Slot& s = slots_[static_cast<size_t>(slot)];
    if (&s.attachmentName != &name) s.nameFrom = nullptr;
    ShowAttachment(s, slot, name);
}

void Skeleton::SetAttachmentFromData(int slot, const std::string& name) {
    if (slot < 0 || static_cast<size_t>(slot) >= slots_.size()) return;
    Slot& s = slots_[static_cast<size_t>(slot)];
    if (s.nameFrom == &name) return;
    s.nameFrom = &name;
    ShowAttachment(s, slot, name);
}

void Skeleton::ShowAttachment(Slot& s, int slot, const std::string& name) {
    // What a slot shows always matches its name under the current skin (SetSkin resolves
    // every slot again; an empty name shows nothing from the start).
    if (&s.attachmentName != &name && s.attachmentName == name) return;
    for (const auto& [known, attachment] : s.lookedUp) {
        if (known == name) {
            s.attachmentName = name;
            s.attachment = attachment;
            return;
        }
    }
    s.attachmentName = name;
    s.attachment = FindAttachment(slot, name);
    s.lookedUp.emplace_back(name, s.attachment);
}

Color Skeleton::SlotColor(int slot) const {
    Color c = slots_[static_cast<size_t>(slot)].color * color;
    if (skin_) {
        auto it = skin_->colors.find(slot);
        if (it != skin_->colors.end()) c = c * it->second;
    }
    return c;
}

Bone* Skeleton::FindBone(const std::string& name) {
    int i = data_->FindBone(name);
    return i < 0 ? nullptr : &bones_[static_cast<size_t>(i)];
}

Slot* Skeleton::FindSlot(const std::string& name) {
    int i = data_->FindSlot(name);
    return i < 0 ? nullptr : &slots_[static_cast<size_t>(i)];
}

}  // namespace engine
