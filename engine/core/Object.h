#pragma once
// Base of everything that can be destroyed, and the generation-checked handles that
// refer to it. A handle to a destroyed object reads as empty instead of dangling.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Object;

// Slot table of live objects. A slot's generation grows every time it is freed, so an
// old handle to a reused slot never finds the new occupant.
class ObjectTable {
public:
    // Inline: every Ref::Get asks (a played frame about twenty times).
    static Object* Lookup(uint32_t slot, uint32_t generation) {
        const std::vector<Slot>& slots = Slots();
        if (slot == 0 || slot >= slots.size()) return nullptr;
        const Slot& s = slots[slot];
        return s.generation == generation ? s.object : nullptr;
    }
    static uint32_t LiveCount();

private:
    friend class Object;
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    static std::vector<Slot>& Slots() {
        // Slot 0 is never used, so a zero handle is always empty.
        static std::vector<Slot> slots(1);
        return slots;
    }
    static std::vector<uint32_t>& FreeSlots();
    static void Acquire(Object* o, uint32_t& slot, uint32_t& generation);
    static void Release(uint32_t slot);
};

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    uint32_t Slot() const { return slot_; }
    uint32_t Generation() const { return generation_; }
    // True from Destroy() until the object is gone at the end of the frame.
    bool IsDestroying() const { return destroying_; }
    // Usable: not destroyed and not waiting for destruction.
    bool IsAlive() const { return !destroying_; }
    // Moves whenever anything is marked for destruction: lookups skip such objects at
    // once, so a cache of what a lookup found keys on it.
    static uint64_t DestroyMarkCount() { return destroyMarks_; }

    // Deferred destruction: the object stays usable until the end of the frame, or
    // until `delay` game seconds have passed. Destroying a game object takes its
    // children and components with it. Safe to call twice or on null.
    static void Destroy(Object* object, float delay = 0.0f);
    // Gone at once; for tools and tests, never from inside frame callbacks.
    static void DestroyImmediate(Object* object);

protected:
    Object();
    explicit Object(std::string name);

private:
    friend class Engine;
    friend class GameObject;
    std::string name_;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
    bool destroying_ = false;
    static inline uint64_t destroyMarks_ = 0;
};

// Weak reference checked by generation. Converts from any T* and reads as null once
// the target is destroyed (or is being destroyed, when `live` lookups are wanted).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) {  // NOLINT: implicit by design, like a pointer
        if (p) {
            slot_ = static_cast<const Object*>(p)->Slot();
            generation_ = static_cast<const Object*>(p)->Generation();
        }
    }
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    // Null once the target has been destroyed at the end of a frame.
    T* Get() const {
        if (!slot_) return nullptr;
        return static_cast<T*>(ObjectTable::Lookup(slot_, generation_));
    }
    // Null also while the target waits for its end-of-frame destruction.
    T* Live() const {
        T* p = Get();
        return (p && !static_cast<const Object*>(p)->IsDestroying()) ? p : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() { slot_ = generation_ = 0; }

private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
