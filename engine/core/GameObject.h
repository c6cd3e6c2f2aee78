#pragma once
// A named object in the scene with a tag, a layer, an active flag, a Transform and
// components. Game objects are owned by the Engine; hold them through Ref<GameObject>.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
struct TypeInfo;

class GameObject : public Object {
public:
    // A new active object under `parent` (or at the root of the active scene).
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    // The same with a Transform subclass (RectTransform for interface objects).
    template <class TTransform>
    static GameObject* CreateWith(std::string name, Transform* parent = nullptr);

    ~GameObject() override;

    Transform& transform() const { return *transform_; }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer) {
        if (layer == layer_) return;
        layer_ = layer;
        ++layerChanges_;
    }
    // Moves with every change of any object's layer (the physics world reads layers only
    // after it moved).
    static uint64_t LayerChangeCount() { return layerChanges_; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Scene* GetScene() const { return scene_; }
    // Survives scene changes (moved to the persistent scene; roots only).
    bool IsPersistent() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    // Adds a component of a registered type, for prefab data; null for abstract types.
    Component* AddComponent(const TypeInfo& type);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Self first, then children depth first, skipping inactive objects unless asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Self first, then each parent up to the root.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Active objects only: a name, or a path from a root ("Canvas/Panel/Button").
    static GameObject* Find(const std::string& nameOrPath);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);
    // Visits every object of every loaded scene, roots in order, depth first.
    static void ForEach(const std::function<bool(GameObject&)>& visit);

private:
    friend class Engine;
    friend class Transform;
    friend class Component;
    friend class Scene;
    friend class SceneManager;
    explicit GameObject(std::string name, std::unique_ptr<Transform> transform);
    static GameObject* Make(std::string name, std::unique_ptr<Transform> transform, Transform* parent);
    void Attach(std::unique_ptr<Component> c, uint8_t hooks);
    void RefreshActivation();
    void Activate();
    void Deactivate();
    void ForEachInHierarchy(const std::function<void(GameObject&)>& fn, bool includeInactive) const;

    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    static inline uint64_t layerChanges_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    Scene* scene_ = nullptr;
    size_t engineIndex_ = 0;
};

template <class TTransform>
GameObject* GameObject::CreateWith(std::string name, Transform* parent) {
    static_assert(std::is_base_of_v<Transform, TTransform>);
    return Make(std::move(name), std::make_unique<TTransform>(), parent);
}

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    static_assert(!std::is_base_of_v<Transform, T>, "a game object has exactly one Transform");
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c), HooksOf<T>());
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : components_) {
        if (c->IsDestroying()) continue;
        if (auto* t = ComponentCast<T>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_) {
        if (c->IsDestroying()) continue;
        if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    ForEachInHierarchy(
        [&](GameObject& go) {
            if (!found) found = go.GetComponent<T>();
        },
        includeInactive);
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    ForEachInHierarchy(
        [&](GameObject& go) {
            for (T* t : go.GetComponents<T>()) out.push_back(t);
        },
        includeInactive);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* t = transform_; t; t = t->Parent()) {
        GameObject& go = t->gameObject();
        if (!includeInactive && !go.ActiveInHierarchy()) continue;
        if (T* c = go.GetComponent<T>()) return c;
    }
    return nullptr;
}

template <class T>
T* GameObject::FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    ForEach([&](GameObject& go) {
        if (!includeInactive && !go.ActiveInHierarchy()) return true;
        for (auto& c : go.components_) {
            if (c->IsDestroying()) continue;
            if (!includeInactive && !c->Enabled()) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) {
                found = t;
                return false;
            }
        }
        return true;
    });
    return found;
}

template <class T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    ForEach([&](GameObject& go) {
        if (!includeInactive && !go.ActiveInHierarchy()) return true;
        for (auto& c : go.components_) {
            if (c->IsDestroying()) continue;
            if (!includeInactive && !c->Enabled()) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return true;
    });
    return out;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

}  // namespace engine
