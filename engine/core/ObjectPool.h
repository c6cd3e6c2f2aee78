#pragma once
// Reuses instances of templates: Spawn takes a recycled instance of the same template
// when there is one (it runs OnEnable again, not Start), else instantiates a new one.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

// Something that can build a tree of objects: a prefab, or a builder in code.
class ObjectTemplate {
public:
    virtual ~ObjectTemplate() = default;
    virtual const std::string& TemplateName() const = 0;
    // Builds an instance under `parent` (or at the scene root), placed at the local
    // pose before its components wake. Null on failure.
    virtual GameObject* Instantiate(Transform* parent, Vec3 localPosition, Quat localRotation) const = 0;
};

class ObjectPool {
public:
    GameObject* Spawn(const ObjectTemplate& tmpl, Transform* parent, Vec3 localPosition, Quat localRotation);
    GameObject* Spawn(const ObjectTemplate& tmpl, Transform* parent = nullptr) {
        return Spawn(tmpl, parent, {}, Quat::Identity());
    }
    // Deactivates the instance and keeps it for reuse; objects the pool did not make
    // are destroyed instead.
    void Recycle(GameObject* instance);
    bool IsPooled(const GameObject* instance) const;
    size_t FreeCount(const ObjectTemplate& tmpl) const;
    void Clear();

private:
    std::unordered_map<const ObjectTemplate*, std::vector<Ref<GameObject>>> free_;
    std::unordered_map<uint32_t, std::pair<Ref<GameObject>, const ObjectTemplate*>> spawned_;
};

}  // namespace engine
