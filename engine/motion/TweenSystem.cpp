/*
 * Holds the tweens of one engine and moves them on each frame. Make fills a slot and returns a
 * handle to it; Update gives the frame's time to Advance, which writes the value, runs the
 * callbacks and at the end retires the tween through Finish and Release. Release raises the slot's
 * generation, so old handles stop matching, but the slot stays in `active_` until Compact frees
 * it. A callback may end tweens, its own included, so generations are checked again after
 * callbacks run.
 */
#include "engine/motion/internal/TweenSystem.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/motion/Tween.h"

namespace engine {
namespace {
// Distinguishes the tween systems of successive engines, so a handle kept across an
// engine reset never finds a tween of the new one.
std::atomic<uint64_t> gNextSerial{1};
}  // namespace

// Adds the system on first use. Lookups go through Find instead, which adds nothing and gives null
// without an engine.
TweenSystem& TweenSystem::Get() {
    Engine& e = Engine::Current();
    if (auto* s = e.GetSystem<TweenSystem>()) return *s;
    return *e.AddSystem<TweenSystem>();
}

TweenSystem* TweenSystem::Find() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->GetSystem<TweenSystem>() : nullptr;
}

// Serials start at 1, so a default-made handle, whose serial is 0, matches no system.
TweenSystem::TweenSystem() : serial_(gNextSerial++) {}
TweenSystem::~TweenSystem() = default;

Tween TweenSystem::Make(std::unique_ptr<TweenValue> value, Object* target, float duration) {
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.push_back(std::make_unique<Core>());
    }
    Core& c = *slots_[slot];
    // The generation must survive the reset of the slot; if it started over, handles to earlier
    // tweens of this slot could match the new one.
    uint32_t gen = c.generation;
    c = Core{};
    c.generation = gen;
    c.slot = slot;
    c.live = true;
    c.value = std::move(value);
    c.target = target;
    c.hasTarget = target != nullptr;
    c.settings.duration = std::max(0.0f, duration);
    Engine* e = Engine::CurrentOrNull();
    // Update skips a tween in the frame that made it, so it is not charged for time before it
    // existed; -1 marks one made outside a frame.
    c.madeInFrame = (e && e->InFrame()) ? e->FrameCount() : -1;
    active_.push_back(slot);
    return Tween(slot, c.generation, serial_);
}

// When slot 3 goes from generation 5 to 6, a handle holding 5 gets null, even after a new tween
// has moved in.
TweenSystem::Core* TweenSystem::Resolve(uint32_t slot, uint32_t generation, uint64_t serial) {
    if (serial != serial_ || slot >= slots_.size()) return nullptr;
    Core* c = slots_[slot].get();
    return (c->live && c->generation == generation) ? c : nullptr;
}

void TweenSystem::Update() {
    Engine& e = Engine::Current();
    const float scaled = e.DeltaTime();
    const float unscaled = e.UnscaledDeltaTime();
    const int64_t frame = e.FrameCount();
    // Holds off Compact, so that entries of `active_` keep their places and no slot is reused
    // during the walk.
    updating_ = true;
    // Tweens made by callbacks during this pass are appended and wait for the next frame.
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        uint32_t slot = active_[i];
        Core& c = *slots_[slot];
        if (!c.live || c.madeInFrame == frame) continue;
        Advance(slot, c.settings.ignoreTimeScale ? unscaled : scaled);
    }
    updating_ = false;
    if (dirty_) Compact();
}

// `local` is the progress within the cycle, 0 to 1. Odd Yoyo cycles run backwards: in cycle 1,
// 0.25 is eased as 0.75. Incremental also passes the cycle number on, for the changes already
// made.
void TweenSystem::ApplyAt(Core& c, int cycle, float local) {
    const TweenSettings& s = c.settings;
    auto ease = [&](float t) { return EaseValue(s.ease, t, s.overshoot, s.amplitude, s.period); };
    switch (s.loopType) {
        case LoopType::Restart:
            c.value->Apply(ease(local), 0, s.snapping);
            break;
        case LoopType::Yoyo:
            c.value->Apply(ease((cycle % 2) ? 1.0f - local : local), 0, s.snapping);
            break;
        case LoopType::Incremental:
            c.value->Apply(ease(local), cycle, s.snapping);
            break;
    }
}

// The cycle matters here: a Yoyo tween of two loops ends in cycle 1, which runs backwards, and so
// lands on its start value.
void TweenSystem::ApplyFinal(Core& c, int cycle) { ApplyAt(c, cycle, 1.0f); }

void TweenSystem::Advance(uint32_t slot, float dt) {
    Core& c = *slots_[slot];
    const uint32_t gen = c.generation;
    auto alive = [&] { return c.live && c.generation == gen; };
    if (c.paused) return;
    if (c.hasTarget && !c.target.Live()) {
        Finish(slot, false);  // quietly: the target is gone, nothing to call back about
        return;
    }
    c.elapsed += dt;
    const TweenSettings& s = c.settings;
    // Time beyond the delay is kept: with a delay of 0.2 and 0.25 elapsed, the first cycle begins
    // at 0.05.
    const double pos = c.elapsed - double(s.delay);
    if (pos < 0) return;
    if (!c.started) {
        c.started = true;
        // Captured now rather than in Make, so the tween starts from where the value stands after
        // the delay, and before OnStart can change it.
        c.value->Capture(s.relative);
        if (c.onStart) {
            c.onStart();
            if (!alive()) return;
        }
    }
    const bool forever = s.loops < 0;
    const int loops = forever ? 0 : std::max(1, s.loops);
    if (s.duration <= 0) {
        // Nothing to animate: land on the end and finish, however many loops were asked.
        ApplyFinal(c, forever ? 0 : loops - 1);
        if (c.onUpdate) {
            c.onUpdate();
            if (!alive()) return;
        }
        Finish(slot, true);
        return;
    }
    const double d = s.duration;
    const double cyclesD = std::floor(pos / d);
    // The last cycle is put at its end, not at the start of one more: with two loops of 0.5
    // seconds, 1.1 seconds gives a count of 2, so cycle 1 is applied in full.
    if (!forever && cyclesD >= loops) {
        ApplyFinal(c, loops - 1);
        if (c.onUpdate) {
            c.onUpdate();
            if (!alive()) return;
        }
        // One long frame may finish several cycles; each gets its own OnStepComplete before
        // OnComplete runs.
        while (c.cyclesDone < loops) {
            ++c.cyclesDone;
            if (c.onStepComplete) {
                c.onStepComplete();
                if (!alive()) return;
            }
        }
        Finish(slot, true);
        return;
    }
    // The cap keeps the cast within int for endless tweens. The progress uses the uncapped count:
    // 1.3 seconds into cycles of 0.5 is cycle 2 at 0.6.
    const int cycles = static_cast<int>(std::min(cyclesD, double(INT32_MAX / 2)));
    ApplyAt(c, cycles, static_cast<float>((pos - cyclesD * d) / d));
    if (c.onUpdate) {
        c.onUpdate();
        if (!alive()) return;
    }
    while (c.cyclesDone < cycles) {
        ++c.cyclesDone;
        if (c.onStepComplete) {
            c.onStepComplete();
            if (!alive()) return;
        }
    }
}

// OnKill follows OnComplete, or runs alone when the tween was cut short. Both run from local
// copies, because a callback that kills another tween outside Update sets off Compact, which
// clears this slot.
void TweenSystem::Finish(uint32_t slot, bool runComplete) {
    Core& c = *slots_[slot];
    // Retire the handle first so callbacks that kill or complete it again do nothing.
    auto onComplete = std::move(c.onComplete);
    auto onKill = std::move(c.onKill);
    const bool targetGone = c.hasTarget && !c.target.Live();
    Release(c);
    if (targetGone) return;
    if (runComplete && onComplete) onComplete();
    if (onKill) onKill();
}

void TweenSystem::Release(Core& c) {
    c.live = false;
    ++c.generation;
    c.onStart = c.onUpdate = c.onStepComplete = nullptr;
    dirty_ = true;
}

void TweenSystem::Kill(Core& core, bool complete) {
    if (!core.live) return;
    const uint32_t slot = core.slot;
    if (complete && !(core.hasTarget && !core.target.Live())) {
        const TweenSettings& s = core.settings;
        // A tween still in its delay has no start value yet, and its end may be relative to it.
        if (!core.started) {
            core.started = true;
            core.value->Capture(s.relative);
        }
        int cycle;
        // An endless tween has no last cycle, so the current one is used: 1.3 elapsed less a delay
        // of 0.2, in cycles of 0.5, gives cycle 2. During the delay it is cycle 0.
        if (s.loops < 0) {
            cycle =
                s.duration > 0 ? static_cast<int>(std::floor(std::max(0.0, core.elapsed - s.delay) / s.duration)) : 0;
        } else {
            cycle = std::max(1, s.loops) - 1;
        }
        ApplyFinal(core, cycle);
    }
    Finish(slot, complete);
    if (!updating_ && dirty_) Compact();
}

// A game object matches tweens on itself and on its own components, not those of its children; a
// component matches only itself.
bool TweenSystem::Matches(const Core& c, const Object& target) const {
    if (!c.live || !c.hasTarget) return false;
    Object* t = c.target.Get();
    if (!t) return false;
    if (t == &target) return true;
    if (auto* go = dynamic_cast<const GameObject*>(&target)) {
        if (auto* comp = dynamic_cast<Component*>(t)) return comp->Owner() == go;
    }
    return false;
}

int TweenSystem::KillTweensOf(const Object& target, bool complete) {
    // Copy: completion callbacks may make or kill tweens while we walk.
    std::vector<std::pair<uint32_t, uint32_t>> hits;
    for (uint32_t slot : active_) {
        const Core& c = *slots_[slot];
        if (Matches(c, target)) hits.emplace_back(slot, c.generation);
    }
    int n = 0;
    for (auto [slot, gen] : hits) {
        Core& c = *slots_[slot];
        // The callbacks of an earlier kill may have ended this tween or put a new one in its slot;
        // neither is killed or counted.
        if (!c.live || c.generation != gen) continue;
        Kill(c, complete);
        ++n;
    }
    return n;
}

int TweenSystem::CountTweensOf(const Object& target) const {
    int n = 0;
    for (uint32_t slot : active_)
        if (Matches(*slots_[slot], target)) ++n;
    return n;
}

// Tweens that callbacks make during the walk are not in the copied list and keep running.
void TweenSystem::KillAll(bool complete) {
    std::vector<std::pair<uint32_t, uint32_t>> all;
    for (uint32_t slot : active_)
        if (slots_[slot]->live) all.emplace_back(slot, slots_[slot]->generation);
    for (auto [slot, gen] : all) {
        Core& c = *slots_[slot];
        if (c.live && c.generation == gen) Kill(c, complete);
    }
}

size_t TweenSystem::ActiveCount() const {
    size_t n = 0;
    for (uint32_t slot : active_)
        if (slots_[slot]->live) ++n;
    return n;
}

// Closes the gaps in place and keeps the order: slots 4, 7, 2 with 7 dead become 4, 2, and 7 goes
// to the free list.
void TweenSystem::Compact() {
    dirty_ = false;
    size_t w = 0;
    for (size_t r = 0; r < active_.size(); ++r) {
        uint32_t slot = active_[r];
        Core& c = *slots_[slot];
        if (c.live) {
            active_[w++] = slot;
        } else {
            c.value.reset();
            c.target.Reset();
            c.onComplete = c.onKill = nullptr;
            free_.push_back(slot);
        }
    }
    active_.resize(w);
}

}  // namespace engine
