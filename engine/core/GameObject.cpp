/*
 * Builds game objects, keeps their active state in step with their parents' and searches the
 * loaded scenes. Make hands a new object to the Engine, links it to a parent or to the active
 * scene's roots, then refreshes its activation. SetActive changes the object's own flag;
 * RefreshActivation compares the wanted state with the current one and, where they differ, runs
 * Activate or Deactivate, which go on to the children. Component hooks run inside these steps and
 * can change the same objects, so flags are tested again after them.
 */
#include "engine/core/GameObject.h"

#include <functional>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/internal/Scheduler.h"

namespace engine {

GameObject::GameObject(std::string name, std::unique_ptr<Transform> transform) : Object(std::move(name)) {
    transform_ = transform.get();
    transform_->gameObject_ = this;
    // Marked as awoken so that Activate does not call Awake on the Transform.
    transform_->awoken_ = true;
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return Make(std::move(name), std::make_unique<Transform>(), parent);
}

GameObject* GameObject::Make(std::string name, std::unique_ptr<Transform> transform, Transform* parent) {
    Engine& e = Engine::Current();
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name), std::move(transform)));
    GameObject* go = owned.get();
    e.Adopt(std::move(owned));
    if (parent) {
        go->transform_->parent_ = parent;
        parent->children_.push_back(go->transform_);
        // A child takes its parent's scene and is reached through the parent; only parentless
        // objects enter roots_.
        go->scene_ = parent->gameObject().scene_;
    } else {
        go->scene_ = &e.Scenes().ActiveScene();
        go->scene_->roots_.push_back(go);
    }
    // A new object starts with activeSelf_ true and activeInHierarchy_ false, so this call
    // activates it unless its parent is inactive.
    go->RefreshActivation();
    return go;
}

bool GameObject::IsPersistent() const {
    Engine* e = Engine::CurrentOrNull();
    return e && scene_ == &e->Scenes().PersistentScene();
}

void GameObject::Attach(std::unique_ptr<Component> c, uint8_t hooks) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    raw->hooks_ = hooks;
    components_.push_back(std::move(c));
    // On an inactive object Awake is put off until Activate first reaches the component.
    if (!activeInHierarchy_ || IsDestroying()) return;
    // Set before the call, so that an Awake which switches the object off and on again does not
    // get a second Awake.
    raw->awoken_ = true;
    raw->Awake();
    // Awake may have disabled or destroyed the component, deactivated the object, or already led
    // to the component being enabled.
    if (raw->enabled_ && !raw->live_ && activeInHierarchy_ && !raw->IsDestroying())
        Engine::Current().EnableComponent(*raw);
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.add) return nullptr;
    return type.add(*this);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActivation();
}

void GameObject::RefreshActivation() {
    Transform* p = transform_->Parent();
    // Under an inactive parent, SetActive(true) leaves `want` false and nothing runs; the child
    // follows when the parent's Activate refreshes it.
    bool want = activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
    if (want == activeInHierarchy_) return;
    if (want)
        Activate();
    else
        Deactivate();
}

void GameObject::Activate() {
    activeInHierarchy_ = true;
    Engine& e = Engine::Current();
    // Walked by index with the size read each time, because Awake may add components and move the
    // vector's storage. The loop ends as soon as a hook deactivates the object.
    for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
        Component* c = components_[i].get();
        if (c->IsDestroying()) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
        }
        if (activeInHierarchy_ && c->enabled_ && !c->live_ && !c->IsDestroying()) e.EnableComponent(*c);
    }
    if (!activeInHierarchy_) return;
    // Copy: a child's OnEnable may re-parent its siblings.
    std::vector<Transform*> kids = transform_->children_;
    for (Transform* t : kids) {
        // A child that a sibling's hook moved elsewhere is no longer ours to refresh.
        if (t->parent_ == transform_) t->gameObject().RefreshActivation();
    }
}

void GameObject::Deactivate() {
    activeInHierarchy_ = false;
    Engine& e = Engine::Current();
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->live_) e.DisableComponent(*c);
        // Runs for each component, live or not, so a disabled one does not keep scheduled work
        // either.
        e.GetScheduler().StopAll(*c);
    }
    std::vector<Transform*> kids = transform_->children_;
    for (Transform* t : kids) {
        if (t->parent_ == transform_) t->gameObject().RefreshActivation();
    }
}

void GameObject::ForEachInHierarchy(const std::function<void(GameObject&)>& fn, bool includeInactive) const {
    // An inactive object ends the descent here, as its children cannot be active in the hierarchy.
    if (!includeInactive && !activeInHierarchy_) return;
    fn(const_cast<GameObject&>(*this));
    for (Transform* t : transform_->children_) t->gameObject().ForEachInHierarchy(fn, includeInactive);
}

static bool Visit(GameObject& go, const std::function<bool(GameObject&)>& visit) {
    // Skips the whole subtree but returns true, since false would stop the search everywhere.
    if (go.IsDestroying()) return true;
    if (!visit(go)) return false;
    for (Transform* t : go.transform().Children()) {
        if (!Visit(t->gameObject(), visit)) return false;
    }
    return true;
}

void GameObject::ForEach(const std::function<bool(GameObject&)>& visit) {
    Engine* e = Engine::CurrentOrNull();
    if (!e) return;
    for (Scene* s : e->Scenes().LoadedScenes()) {
        // A copy, so a visit that adds or removes roots does not disturb this loop.
        std::vector<GameObject*> roots = s->Roots();
        for (GameObject* go : roots) {
            if (!Visit(*go, visit)) return;
        }
    }
}

GameObject* GameObject::Find(const std::string& nameOrPath) {
    if (nameOrPath.empty()) return nullptr;
    GameObject* found = nullptr;
    auto slash = nameOrPath.find('/');
    if (slash == std::string::npos) {
        ForEach([&](GameObject& go) {
            if (!go.ActiveInHierarchy()) return true;
            if (go.Name() == nameOrPath) {
                found = &go;
                return false;
            }
            return true;
        });
        return found;
    }
    std::string path = nameOrPath[0] == '/' ? nameOrPath.substr(1) : nameOrPath;
    slash = path.find('/');
    std::string rootName = path.substr(0, slash);
    // "/Canvas/Panel/Button" splits into root "Canvas" and rest "Panel/Button"; "/Canvas" leaves
    // the rest empty and means the root itself.
    std::string rest = slash == std::string::npos ? std::string() : path.substr(slash + 1);
    Engine& e = Engine::Current();
    for (Scene* s : e.Scenes().LoadedScenes()) {
        for (GameObject* root : s->Roots()) {
            // Roots may share a name, so when the path fails under one of them the search goes on
            // to the next.
            if (root->IsDestroying() || root->Name() != rootName) continue;
            Transform* t = rest.empty() ? &root->transform() : root->transform().Find(rest);
            if (t && t->gameObject().ActiveInHierarchy() && !t->gameObject().IsDestroying()) return &t->gameObject();
        }
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    ForEach([&](GameObject& go) {
        if (go.ActiveInHierarchy() && go.Tag() == tag) out.push_back(&go);
        return true;
    });
    return out;
}

}  // namespace engine
