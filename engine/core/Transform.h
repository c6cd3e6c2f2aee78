#pragma once
// Position, rotation and scale in a parent-child hierarchy. Children are kept in
// sibling order; world values are derived from the chain of parents on each read.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Transform : public Component {
public:
    Transform() = default;
    ~Transform() override;

    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) {
        localPosition_ = p;
        Touch();
    }
    Quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quat q) {
        localRotation_ = q;
        Touch();
    }
    // Both at once, one change counted (something that poses many pieces each frame).
    void SetLocalPositionAndRotation(Vec3 p, Quat q) {
        localPosition_ = p;
        localRotation_ = q;
        Touch();
    }
    Vec3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 deg) { SetLocalRotation(Quat::Euler(deg)); }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) {
        localScale_ = s;
        Touch();
    }

    Vec3 Position() const;
    void SetPosition(Vec3 world);
    Quat Rotation() const;
    void SetRotation(Quat world);
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 deg) { SetRotation(Quat::Euler(deg)); }
    Vec3 LossyScale() const;

    // World axes of this transform.
    Vec3 Right() const { return Rotation().Rotate({1, 0, 0}); }
    Vec3 Up() const { return Rotation().Rotate({0, 1, 0}); }
    Vec3 Forward() const { return Rotation().Rotate({0, 0, 1}); }
    // Turns about z so that the world x axis points along `dir` (only x and y used).
    void SetRight(Vec3 dir);

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return Rotation().Rotate(local); }
    Vec3 InverseTransformDirection(Vec3 world) const { return Rotation().Inverse().Rotate(world); }

    Transform* Parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world position, rotation and scale are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& Root();
    bool IsChildOf(const Transform& other) const;

    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A child by name or by slash-separated path of names ("Panel/Button").
    Transform* Find(const std::string& path) const;
    // Slash-separated names from the root to this object.
    std::string Path() const;

    // Bumped on every change of this transform's local values; systems that mirror
    // transforms (physics) compare it to see when code moved something.
    uint32_t Version() const { return version_; }

    // Every change of any transform's local values or parent takes the next value of one
    // process-wide count. A system that mirrors transforms notes ChangeCount() when it
    // reads them; ChangedSince(that) is then false only when neither this transform nor
    // any parent (up to, not including, `stop`) changed since, so a steady frame need not
    // look at their values. Only a true answer needs a closer look.
    static uint64_t ChangeCount() { return changes_; }
    bool ChangedSince(uint64_t count, const Transform* stop = nullptr) const {
        for (const Transform* t = this; t && t != stop; t = t->parent_)
            if (t->changedAt_ > count) return true;
        return false;
    }

    // A system that mirrors some transforms (physics) watches them: Watch() marks this
    // transform and its parents (and parents it is put under later), and a change of any
    // watched transform's values or parent also sets WatchedChangeCount(). While that
    // count stands, no watched transform changed: the mirror need not look at them.
    void Watch() {
        for (Transform* t = this; t && !t->watched_; t = t->parent_) t->watched_ = true;
    }
    static uint64_t WatchedChangeCount() { return watchedChanges_; }

    // Moves on every change of any transform's parent: while it stands, every chain of
    // parents is what it was (what a cache of something found up the chain keys on).
    static uint64_t ParentChangeCount() { return parentChanges_; }

protected:
    // Called after any local value changes; RectTransform extends it.
    virtual void Touch() {
        ++version_;
        changedAt_ = ++changes_;
        if (watched_) watchedChanges_ = changedAt_;
    }

private:
    friend class GameObject;
    friend class Engine;
    friend class SceneManager;
    void DetachFromParent();
    std::vector<GameObject*>* SceneRoots() const;
    static void SetSceneRecursive(GameObject& go, class Scene* scene);
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    uint32_t version_ = 0;
    uint64_t changedAt_ = ++changes_;
    bool watched_ = false;
    static inline uint64_t changes_ = 0;
    static inline uint64_t watchedChanges_ = 0;
    static inline uint64_t parentChanges_ = 0;
};

}  // namespace engine
