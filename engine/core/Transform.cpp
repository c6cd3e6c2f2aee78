/*
 * Converts between local and world space and keeps the object hierarchy consistent. Only local
 * values are stored, so world getters recurse up the parents and world setters convert back
 * through the parent's inverse. An object is listed in one place: its parent's children, or its
 * scene's root list when it has no parent. SetParent moves it between these lists, and Touch or
 * DetachFromParent advances the change counts that mirroring systems compare.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

Transform::~Transform() = default;

Vec3 Transform::TransformPoint(Vec3 local) const {
    // Scale, then rotate, then translate. With scale 2, no rotation and position (5,0,0), local
    // (1,0,0) becomes (7,0,0) in the parent's space.
    Vec3 p = localRotation_.Rotate(Vec3::Scale(localScale_, local)) + localPosition_;
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    // Undoes TransformPoint in reverse order, after the parents have been undone: (7,0,0) less
    // (5,0,0), divided by scale 2, is (1,0,0) again.
    p = localRotation_.Inverse().Rotate(p - localPosition_);
    // An axis scaled to zero divides by 1e-12 instead of by zero.
    auto safe = [](float s) { return std::fabs(s) > 1e-12f ? s : 1e-12f; };
    return {p.x / safe(localScale_.x), p.y / safe(localScale_.y), p.z / safe(localScale_.z)};
}

// The parent maps the local position directly, since a transform's own rotation and scale do not
// move its origin.
Vec3 Transform::Position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(Vec3 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
    Touch();
}

Quat Transform::Rotation() const { return parent_ ? parent_->Rotation() * localRotation_ : localRotation_; }

void Transform::SetRotation(Quat world) {
    // World rotation is parent times local, so local is the parent's inverse times world.
    // Normalizing keeps rounding errors from building up.
    localRotation_ = parent_ ? (parent_->Rotation().Inverse() * world).Normalized() : world;
    Touch();
}

Vec3 Transform::LossyScale() const { return parent_ ? Vec3::Scale(parent_->LossyScale(), localScale_) : localScale_; }

void Transform::SetRight(Vec3 dir) {
    // A direction without x or y gives no angle about z, so the rotation stays as it is.
    if (dir.x == 0 && dir.y == 0) return;
    SetRotation(Quat::FromToX(dir.XY()));
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

// The walk starts at this transform, so it counts as a child of itself. SetParent relies on that
// to refuse an object as its own parent.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

std::vector<GameObject*>* Transform::SceneRoots() const {
    Scene* s = gameObject().GetScene();
    return s ? &s->roots_ : nullptr;
}

void Transform::SetSceneRecursive(GameObject& go, Scene* scene) {
    go.scene_ = scene;
    for (Transform* t : go.transform().Children()) SetSceneRecursive(t->gameObject(), scene);
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
        return static_cast<int>(it - parent_->children_.begin());
    }
    // Roots have no parent list, so their order is that of the scene's root list; without a scene
    // the index is 0.
    auto* roots = SceneRoots();
    if (!roots) return 0;
    auto it = std::find(roots->begin(), roots->end(), &gameObject());
    return static_cast<int>(it - roots->begin());
}

template <class T>
static void MoveTo(std::vector<T>& v, T item, int index) {
    auto it = std::find(v.begin(), v.end(), item);
    if (it == v.end()) return;
    v.erase(it);
    // The index applies to the list after removal: in A,B,C,D, moving A to 2 gives B,C,A,D.
    // Clamping turns negative values into first and large ones into last.
    index = std::clamp(index, 0, static_cast<int>(v.size()));
    v.insert(v.begin() + index, item);
}

void Transform::SetSiblingIndex(int index) {
    if (parent_) {
        MoveTo(parent_->children_, this, index);
    } else if (auto* roots = SceneRoots()) {
        MoveTo(*roots, &gameObject(), index);
    }
    Touch();
}

// The huge index relies on MoveTo clamping it to the end.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

void Transform::DetachFromParent() {
    if (parent_) {
        auto& c = parent_->children_;
        c.erase(std::remove(c.begin(), c.end(), this), c.end());
        parent_ = nullptr;
        ++parentChanges_;
        changedAt_ = ++changes_;  // its chain of parents changed
        if (watched_) watchedChanges_ = changedAt_;
    } else if (auto* roots = SceneRoots()) {
        roots->erase(std::remove(roots->begin(), roots->end(), &gameObject()), roots->end());
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ && parent) return;
    if (parent && parent->IsChildOf(*this)) {
        Debug::LogError("SetParent: " + gameObject().Name() + " cannot become a child of its own descendant");
        return;
    }
    // World values must be read before detaching, because afterwards the old parents no longer
    // contribute to them.
    Vec3 wp = Position();
    Quat wr = Rotation();
    Vec3 ws = LossyScale();
    Scene* scene = gameObject().GetScene();
    if (!parent && !parent_) return;  // already a root
    DetachFromParent();
    if (parent) {
        parent_ = parent;
        ++parentChanges_;
        parent->children_.push_back(this);
        // Keeps every ancestor of a watched transform watched, so a change higher up still reaches
        // the watched count.
        if (watched_) parent->Watch();
        // A child takes its new parent's scene; an object that becomes a root stays in the scene
        // it had.
        scene = parent->gameObject().GetScene();
    } else if (scene) {
        scene->roots_.push_back(&gameObject());
    }
    SetSceneRecursive(gameObject(), scene);
    if (worldPositionStays) {
        // Solves for local values that reproduce the saved world ones under the new parent.
        localPosition_ = parent ? parent->InverseTransformPoint(wp) : wp;
        localRotation_ = parent ? (parent->Rotation().Inverse() * wr).Normalized() : wr;
        Vec3 ps = parent ? parent->LossyScale() : Vec3::One();
        // World scale 6 under a parent scale of 2 gives local 3; under a parent scale near zero
        // the world value is used undivided.
        auto div = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; };
        localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    }
    Touch();
    // Runs last, once the new parent and scene are in place.
    gameObject().RefreshActivation();
}

// Takes one name per level: "Panel/Button" looks for Panel among the children, then Button among
// Panel's. A missing part makes cur null and ends the search. The first match in sibling order
// wins, and objects being destroyed are passed over.
Transform* Transform::Find(const std::string& path) const {
    const Transform* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_) {
            if (!c->gameObject().IsDestroying() && c->gameObject().Name() == part) {
                next = c;
                break;
            }
        }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(cur);
}

// Prepends names while climbing. The result starts with the root's own name, whereas Find starts
// with a child's name.
std::string Transform::Path() const {
    std::string p = gameObject().Name();
    for (const Transform* t = parent_; t; t = t->parent_) p = t->gameObject().Name() + "/" + p;
    return p;
}

}  // namespace engine
