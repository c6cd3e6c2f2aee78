#pragma once
// A skeleton as authored: bones in a hierarchy with their setup pose, slots (what is
// drawn, in draw order, on which bone), skins (named sets of attachments and
// recolourings) and animations (keyframe timelines of bones and slots, and events).
// Read from JSON; docs/skeleton-format.md describes the format.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/motion/Ease.h"

namespace engine {

struct BoneData {
    std::string name;
    int parent = -1;  // index into bones; parents come before children
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

// A picture hung on a slot: a sprite placed relative to the slot's bone.
struct AttachmentData {
    std::string name;
    std::string sprite;  // resolved file path of the SVG or PNG part
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    float width = -1, height = -1;  // world units; negative: the sprite's own size
};

struct SlotData {
    std::string name;
    int bone = 0;
    std::string attachment;  // setup attachment; empty: nothing drawn
    Color color = Color::White();
};

struct SkinData {
    std::string name;
    // slot index -> attachment name -> attachment
    std::map<int, std::map<std::string, AttachmentData>> attachments;
    // slot index -> colour multiplied over the slot's colour
    std::map<int, Color> colors;
};

struct CurveKey {
    float time = 0;
    float v[4] = {0, 0, 0, 0};
    Ease ease = Ease::Linear;  // from this key to the next
    bool step = false;
};

struct Timeline {
    enum class Kind { Rotate, Translate, Scale, Color };
    Kind kind = Kind::Rotate;
    int index = 0;  // bone (rotate, translate, scale) or slot (colour)
    std::vector<CurveKey> keys;
    // Every key holds the same values: the curve is that value at any time (set by
    // MarkConstant, which keeps a curve whose blend could give other bits, such as -0).
    bool constant = false;
    void MarkConstant();
    void Evaluate(float time, float out[4]) const;
};

struct AttachmentKey {
    float time = 0;
    std::string name;  // empty hides the slot
};

struct AttachmentTimeline {
    int slot = 0;
    std::vector<AttachmentKey> keys;
    // The attachment name at `time`, or null before the first key.
    const std::string* At(float time) const;
};

struct SkeletonEventData {
    float time = 0;
    std::string name;
    std::string text;
    float number = 0;
};

struct SkeletonAnimationData {
    std::string name;
    float duration = 0;
    std::vector<Timeline> timelines;
    std::vector<AttachmentTimeline> attachments;
    std::vector<SkeletonEventData> events;  // sorted by time
    // The same pose at every time from 0 on: constant curves, and parts keyed once at 0
    // (set by MarkTimeless; a mouth that shows one picture, a skeleton at rest).
    bool timeless = false;
    void MarkTimeless();
};

class SkeletonData {
public:
    std::string name;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;  // setup draw order
    std::vector<SkinData> skins;  // "default" first when present
    std::vector<SkeletonAnimationData> animations;
    float defaultMix = 0.15f;  // seconds two animations on a track blend, unless the entry says otherwise
    std::string folder;        // where relative sprite paths were resolved

    int FindBone(const std::string& n) const;
    int FindSlot(const std::string& n) const;
    const SkinData* FindSkin(const std::string& n) const;
    const SkinData* DefaultSkin() const { return FindSkin("default"); }
    const SkeletonAnimationData* FindAnimation(const std::string& n) const;

    // Null with `error` naming the source and the bad entry. Sprite paths are taken
    // relative to `folder`.
    static std::shared_ptr<SkeletonData> FromJsonText(const std::string& text, const std::string& source,
                                                      const std::string& folder, std::string* error);
    // A file path, or a resource path under the assets folder ("Skeletons/Dog" finds
    // "Skeletons/Dog.skel.json"). Cached by path.
    static std::shared_ptr<const SkeletonData> Load(const std::string& path, std::string* error = nullptr);
};

}  // namespace engine
