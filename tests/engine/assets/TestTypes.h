/*
 * Declares the components and records that the asset tests fill from JSON. Gadget has a field for
 * many kinds of value, and its callbacks and lifecycle methods leave traces in plain members that
 * the tests read afterwards. RegisterTestTypes has to run before JSON can refer to these types by
 * name.
 */
#pragma once
// Component and record types the asset tests build prefabs from.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/JsonRecord.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace assets_test {

// The gap between the values shows whether names are mapped to values or to positions.
enum class Mode { Idle = 0, Run = 3 };

struct Stats {
    int hp = 0;
    std::vector<float> weights;
};

struct Gadget : engine::Component {
    float duration = 0;
    int count = 0;
    bool open = false;
    std::string label;
    engine::Vec2 v2;
    engine::Vec3 v3;
    engine::Color color;
    engine::Quat turn;
    engine::LayerMask mask;
    Mode mode = Mode::Idle;
    std::vector<int> list;
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::Transform> pivot;
    engine::Ref<Gadget> other;
    std::vector<engine::Ref<engine::GameObject>> items;
    engine::CallbackList onOpen;
    Stats stats;
    std::shared_ptr<engine::TextAsset> note;

    int moved = 0;
    std::string said;
    // What Awake and OnEnable saw: the data must be complete by then.
    bool targetSeenInAwake = false;
    // No test authors a negative duration, so -1 means OnEnable has not run.
    float durationSeenInEnable = -1;
    int enables = 0;

    void Awake() override { targetSeenInAwake = target.Get() != nullptr; }
    void OnEnable() override {
        durationSeenInEnable = duration;
        ++enables;
    }
    void Move() { ++moved; }
    void Add(int n) { moved += n; }
    // Appends, so a callback that ran twice would leave "hihi" and not pass for one call.
    void Say(std::string s) { said += s; }
};

// A component with a setter-only property.
struct Dial : engine::Component {
    float Value() const { return value_; }
    void SetValue(float v) {
        value_ = v;
        ++sets;
    }
    int sets = 0;

private:
    float value_ = 0;
};

struct Abstract : engine::Component {
    // Being pure virtual, this makes the type impossible to instantiate.
    virtual void Must() = 0;
};

struct LevelData {
    int level = 0;
    int prefab = 0;
};
struct LevelConfig {
    std::vector<LevelData> levels;
};
struct Info {
    std::string bundle;
    std::string platform;
};
struct Campaign {
    int id = 0;
    std::string title;
    std::vector<std::string> creative_image;
    double score = 0;
    bool live = false;
};
// Nests a list of records, which themselves hold lists, next to a single record.
struct Response {
    int status = 0;
    std::vector<Campaign> data;
    Info info;
};

void RegisterTestTypes();

}  // namespace assets_test
