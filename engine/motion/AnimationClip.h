#pragma once
// One authored animation: keyframed properties of objects below the animated object,
// and events that call an operation by name at a time. Clips are read from JSON (the
// format is in docs/motion.md) and shared between the components that play them.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/motion/Ease.h"

namespace engine {

enum class AnimProperty {
    Position,          // local position (2 or 3 values)
    Scale,             // local scale (1 value for all axes, or 2 / 3)
    Rotation,          // local euler angles in degrees (1 value: about z), past 360 allowed
    AnchoredPosition,  // RectTransform
    SizeDelta,         // RectTransform
    Alpha,             // canvas group, interface graphic or sprite renderer alpha
    Color,             // interface graphic or sprite renderer colour (3 or 4 values)
    Active,            // the object's active flag (steps, never blends)
    Field,             // a registered field of a component, by name
};

struct AnimKey {
    float time = 0;
    float v[4] = {0, 0, 0, 0};
    // Shape of the curve from this key to the next; `step` holds the value until the next key.
    Ease ease = Ease::Linear;
    bool step = false;
};

struct AnimTrack {
    std::string path;  // "" for the animated object itself, else "Child/Grandchild"
    AnimProperty property = AnimProperty::Position;
    std::string component;      // for Alpha/Color: which component; for Field: the registered type
    std::string field;          // for Field
    int dims = 1;               // values per key
    std::vector<AnimKey> keys;  // sorted by time

    // Value at `time`, clamped to the first and last keys.
    void Evaluate(float time, float out[4]) const;
};

struct AnimEvent {
    float time = 0;
    std::string function;  // a registered operation on a component of the animated object
    MethodArg arg;
};

struct AnimationClip {
    std::string name;
    float length = 0;  // seconds; the last key or event time when not given
    bool loop = false;
    float speed = 1;
    std::string next;  // state the animator moves to when a non-looping clip ends
    std::vector<AnimTrack> tracks;
    std::vector<AnimEvent> events;  // sorted by time

    // Reads one clip object. False with a message naming the clip and the bad entry.
    static bool FromJson(const nlohmann::json& j, AnimationClip& out, std::string* error);
};

// A file of clips: the states of an Animator, or the clips of an Animation component.
//   { "clips": [ {clip}, ... ], "layers": [ { "name": "Base", "default": "Idle" } ] }
struct AnimationSet {
    std::vector<std::shared_ptr<const AnimationClip>> clips;
    struct Layer {
        std::string name;
        std::string defaultClip;  // played when the animator starts; empty: none
    };
    std::vector<Layer> layers;  // at least one

    const AnimationClip* Find(const std::string& name) const;
    std::shared_ptr<const AnimationClip> Share(const std::string& name) const;

    // Null with `error` naming what was wrong.
    static std::shared_ptr<AnimationSet> FromJsonText(const std::string& text, const std::string& source,
                                                      std::string* error);
    // A file path, or a resource path under the assets folder ("Anim/Fade" finds
    // "Anim/Fade.anim.json" or "Anim/Fade.json"). Loaded files are cached by path.
    static std::shared_ptr<AnimationSet> Load(const std::string& path, std::string* error = nullptr);
};

}  // namespace engine
