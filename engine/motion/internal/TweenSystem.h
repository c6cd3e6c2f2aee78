#pragma once
// Runs every tween of the engine once per frame, in the systems' Update (after
// Update, delayed calls and routines; see engine/core/Engine.h). Game code makes and
// controls tweens through engine::Tween; this is the storage behind the handles.
//
// Rules every tween follows:
// - it first advances in the frame after the one that made it;
// - it reads its start value when its delay has passed, not when it is made;
// - a tween whose target is destroyed ends quietly, with no callbacks;
// - its last frame sets the end value exactly (no easing round-off);
// - callbacks may make, kill or complete any tween, including their own.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/motion/TweenSettings.h"

namespace engine {

class Tween;

// The animated value of one tween: reads its start, writes a point between start and end.
class TweenValue {
public:
    virtual ~TweenValue() = default;
    // Called once, when the delay is over.
    virtual void Capture(bool relative) = 0;
    // Writes start + change x (cycle + t); t = 0 and t = 1 with cycle 0 give start and end exactly.
    virtual void Apply(float t, int cycle, bool snapping) = 0;
};

class TweenSystem : public EngineSystem {
public:
    // The current engine's tween system, added when absent.
    static TweenSystem& Get();
    // The current engine's tween system, or null.
    static TweenSystem* Find();

    TweenSystem();
    ~TweenSystem() override;
    int Order() const override { return 100; }
    void Update() override;

    struct Core {
        uint32_t generation = 1;
        uint32_t slot = 0;
        bool live = false;
        std::unique_ptr<TweenValue> value;
        Ref<Object> target;
        bool hasTarget = false;
        TweenSettings settings;
        double elapsed = 0;  // delay included
        int cyclesDone = 0;
        bool started = false;
        bool paused = false;
        int64_t madeInFrame = -1;
        std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
    };

    Tween Make(std::unique_ptr<TweenValue> value, Object* target, float duration);
    // Null for a handle of another engine, a killed or a finished tween.
    Core* Resolve(uint32_t slot, uint32_t generation, uint64_t serial);

    // Ends a tween: with `complete`, it jumps to its end and runs OnComplete once.
    void Kill(Core& core, bool complete);
    // Kills the tweens whose target is `target`, or a component of it when it is a
    // game object. Returns how many were killed.
    int KillTweensOf(const Object& target, bool complete);
    int CountTweensOf(const Object& target) const;
    void KillAll(bool complete);
    size_t ActiveCount() const;
    uint64_t Serial() const { return serial_; }

private:
    void Advance(uint32_t slot, float dt);
    void ApplyAt(Core& c, int cycle, float local);
    void ApplyFinal(Core& c, int cycle);
    void Finish(uint32_t slot, bool runComplete);
    void Release(Core& c);
    void Compact();
    bool Matches(const Core& c, const Object& target) const;

    std::vector<std::unique_ptr<Core>> slots_;
    std::vector<uint32_t> active_;  // in the order they were made
    std::vector<uint32_t> free_;
    uint64_t serial_;
    bool updating_ = false;
    bool dirty_ = false;
};

}  // namespace engine
