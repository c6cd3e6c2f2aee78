#pragma once
// Advances every enabled Animator and Animation once per frame, in the systems'
// Update after the tweens (see engine/core/Engine.h).
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace engine {

class Component;

// What the system drives: a component that plays clips.
class AnimationHost {
public:
    virtual ~AnimationHost() = default;
    virtual void TickAnimation(float scaledDt, float unscaledDt) = 0;
};

class AnimationSystem : public EngineSystem {
public:
    static AnimationSystem& Get();
    static AnimationSystem* Find();

    int Order() const override { return 200; }
    void Update() override;

    void Register(Component& c, AnimationHost& host);
    void Unregister(const Component& c);
    size_t Count() const;

private:
    struct Entry {
        Ref<Component> component;
        AnimationHost* host = nullptr;
        const Component* raw = nullptr;
    };
    std::vector<Entry> entries_;
    bool updating_ = false;
    bool dirty_ = false;
};

}  // namespace engine
