#pragma once
// Base of every component. The engine calls these hooks, always in this order:
//
//   Awake        once, when the component first exists on an active object
//                (when added to an active object, or when its object first becomes
//                active in the hierarchy; a prefab's objects are all built first).
//   OnEnable     each time the component becomes enabled on an active object
//                (after Awake; again when a pooled object is reused).
//   Start        once, before the component's first FixedUpdate or Update: at the
//                start of the next frame after it was enabled.
//   FixedUpdate  once per fixed physics step, before the physics world steps;
//                contacts (OnTrigger*, OnCollision*) follow that step.
//   Update       once per frame while enabled on an active object (not after Destroy).
//   LateUpdate   once per frame, after every Update, delayed call and routine.
//   OnDisable    when it stops being enabled on an active object, and before OnDestroy.
//   OnDestroy    once, at the end of the frame in which Destroy was called (only for
//                components that were awoken).
//
// Frame order (Engine::Step): input, scene activation, Start, fixed steps (FixedUpdate,
// physics, contacts), Update, delayed calls, routines, systems (tweens, animation),
// LateUpdate, late systems, end-of-frame destruction. Rendering follows the step.
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;

// Which per-frame hooks a component type overrides; computed at compile time so that
// the engine calls only the hooks that do something.
enum HookBits : uint8_t {
    kHookUpdate = 1,
    kHookFixedUpdate = 2,
    kHookLateUpdate = 4,
};

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    GameObject* Owner() const { return gameObject_; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, and its object is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Shortcuts to the owner's look-ups.
    template <class T>
    T* GetComponent() const;

    // Delayed and repeating calls of a registered operation, by name (game time).
    void Invoke(const std::string& method, float delay);
    void InvokeRepeating(const std::string& method, float delay, float rate);
    void CancelInvoke(const std::string& method);
    void CancelInvoke();
    bool IsInvoking(const std::string& method) const;
    bool IsInvoking() const;

    // Timed routines owned by this component; they stop when it is destroyed or its
    // object is deactivated.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Contacts, delivered after each physics step to both objects' components.
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}

    uint8_t Hooks() const { return hooks_; }
    bool Started() const { return started_; }
    bool Awoken() const { return awoken_; }

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
    uint8_t hooks_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable ran and OnDisable has not
    int32_t startIndex_ = -1;
    int32_t listIndex_[3] = {-1, -1, -1};
};

template <class T>
constexpr uint8_t HooksOf() {
    uint8_t h = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>) h |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), decltype(&Component::FixedUpdate)>) h |= kHookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), decltype(&Component::LateUpdate)>) h |= kHookLateUpdate;
    return h;
}

}  // namespace engine
