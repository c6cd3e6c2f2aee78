/*
 * Keeps the list of components that play clips and, on each Update, ticks the active ones with
 * both the scaled and the unscaled frame time, in the order they registered. A tick can itself
 * register or unregister hosts, so during a pass removal only blanks a slot, and the blanks are
 * swept out once the pass ends.
 */
#include "engine/motion/AnimationSystem.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace engine {

// Adds the system on first use, where Find returns null instead and so creates nothing during
// teardown.
AnimationSystem& AnimationSystem::Get() {
    Engine& e = Engine::Current();
    if (auto* s = e.GetSystem<AnimationSystem>()) return *s;
    return *e.AddSystem<AnimationSystem>();
}

AnimationSystem* AnimationSystem::Find() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->GetSystem<AnimationSystem>() : nullptr;
}

void AnimationSystem::Register(Component& c, AnimationHost& host) {
    for (auto& e : entries_)
        if (e.raw == &c && e.host) return;
    entries_.push_back({Ref<Component>(&c), &host, &c});
}

void AnimationSystem::Unregister(const Component& c) {
    for (auto& e : entries_) {
        if (e.raw == &c) {
            e.host = nullptr;
            e.raw = nullptr;
            dirty_ = true;
        }
    }
    // Erasing in the middle of a pass would shift later entries under Update's index, so Update
    // does the sweep itself when it finishes.
    if (!updating_ && dirty_) {
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.host; }),
                       entries_.end());
        dirty_ = false;
    }
}

size_t AnimationSystem::Count() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.host; }));
}

void AnimationSystem::Update() {
    Engine& eng = Engine::Current();
    const float scaled = eng.DeltaTime(), unscaled = eng.UnscaledDeltaTime();
    updating_ = true;
    // Hosts enabled during this pass (by events) start on the next frame.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        // Taken by copy, since a tick that registers a host can grow the vector and invalidate a
        // reference into it.
        Entry e = entries_[i];
        if (!e.host) continue;
        Component* c = e.component.Get();
        if (!c) {
            entries_[i].host = nullptr;
            dirty_ = true;
            continue;
        }
        if (!c->IsActiveAndEnabled() || c->IsDestroying()) continue;
        e.host->TickAnimation(scaled, unscaled);
    }
    updating_ = false;
    if (dirty_) {
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.host; }),
                       entries_.end());
        dirty_ = false;
    }
}

}  // namespace engine
