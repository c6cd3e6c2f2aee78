/*
 * Keeps deactivated instances in one free list per template and hands them out again. A second map
 * records by slot which template built an instance. Templates are keyed by address, so they must
 * stay in place while the pool knows them.
 */
#include "engine/core/ObjectPool.h"

#include "engine/core/GameObject.h"

namespace engine {

GameObject* ObjectPool::Spawn(const ObjectTemplate& tmpl, Transform* parent, Vec3 localPosition, Quat localRotation) {
    auto& free = free_[&tmpl];
    while (!free.empty()) {
        // A recycled instance may have been destroyed since; such entries are dropped until a
        // usable one turns up.
        GameObject* go = free.back().Live();
        free.pop_back();
        if (!go) continue;
        // Parent and pose come before activation, so OnEnable sees the new placement.
        go->transform().SetParent(parent, false);
        go->transform().SetLocalPosition(localPosition);
        go->transform().SetLocalRotation(localRotation);
        go->SetActive(true);
        return go;
    }
    GameObject* go = tmpl.Instantiate(parent, localPosition, localRotation);
    if (go) spawned_[go->Slot()] = {Ref<GameObject>(go), &tmpl};
    return go;
}

void ObjectPool::Recycle(GameObject* instance) {
    if (!instance || instance->IsDestroying()) return;
    auto it = spawned_.find(instance->Slot());
    // Slots are reused, so the stored handle must still resolve to this very instance.
    if (it == spawned_.end() || it->second.first.Get() != instance) {
        Object::Destroy(instance);
        return;
    }
    auto& free = free_[it->second.second];
    // A second entry would let two Spawn calls share one object.
    for (auto& r : free)
        if (r.Get() == instance) return;  // recycled already
    instance->SetActive(false);
    free.push_back(Ref<GameObject>(instance));
}

bool ObjectPool::IsPooled(const GameObject* instance) const {
    if (!instance) return false;
    auto it = spawned_.find(instance->Slot());
    return it != spawned_.end() && it->second.first.Get() == instance;
}

size_t ObjectPool::FreeCount(const ObjectTemplate& tmpl) const {
    auto it = free_.find(&tmpl);
    if (it == free_.end()) return 0;
    size_t n = 0;
    for (auto& r : it->second)
        if (r.Live()) ++n;
    return n;
}

// Forgets instances without destroying them; recycling one afterwards destroys it as unknown.
void ObjectPool::Clear() {
    free_.clear();
    spawned_.clear();
}

}  // namespace engine
