/*
 * Enters objects in a slot table for as long as they exist and passes destruction requests to the
 * current engine. Construction takes a slot; the destructor gives it back with a new generation,
 * which empties handles holding the old one.
 */
#include "engine/core/Object.h"

#include "engine/core/Engine.h"

namespace engine {

std::vector<uint32_t>& ObjectTable::FreeSlots() {
    static std::vector<uint32_t> free;
    return free;
}

// Leaves out the reserved slot 0: 5 slots with 1 free mean 3 live objects.
uint32_t ObjectTable::LiveCount() { return static_cast<uint32_t>(Slots().size() - 1 - FreeSlots().size()); }

void ObjectTable::Acquire(Object* o, uint32_t& slot, uint32_t& generation) {
    auto& slots = Slots();
    auto& free = FreeSlots();
    if (!free.empty()) {
        slot = free.back();
        free.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots.size());
        slots.push_back({});
    }
    slots[slot].object = o;
    generation = slots[slot].generation;
}

void ObjectTable::Release(uint32_t slot) {
    auto& slots = Slots();
    slots[slot].object = nullptr;
    ++slots[slot].generation;
    FreeSlots().push_back(slot);
}

Object::Object() { ObjectTable::Acquire(this, slot_, generation_); }

Object::Object(std::string name) : name_(std::move(name)) { ObjectTable::Acquire(this, slot_, generation_); }

Object::~Object() { ObjectTable::Release(slot_); }

void Object::Destroy(Object* object, float delay) {
    // An object already marked is left alone, which makes repeated calls harmless.
    if (!object || object->destroying_) return;
    Engine* e = Engine::CurrentOrNull();
    if (!e) return;
    if (delay > 0) {
        e->ScheduleDestroy(*object, delay);
    } else {
        e->MarkDestroy(*object);
    }
}

void Object::DestroyImmediate(Object* object) {
    if (!object) return;
    Engine* e = Engine::CurrentOrNull();
    if (!e) return;
    // The flush takes no object, so the mark has to be set first.
    e->MarkDestroy(*object);
    e->FlushDestroyed();
}

}  // namespace engine
