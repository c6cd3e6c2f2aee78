/*
 * Enters a collider into the physics world when it is enabled, takes it out when it is disabled or
 * deleted, and asks for a new shape when a setter really changes a field. A non-null rec_ means
 * the world holds the collider; while it is null, removal and rebuilding are skipped.
 */
#include "engine/physics/Collider2D.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/internal/PhysicsInternal.h"

namespace engine {

Collider2D::~Collider2D() {
    // Normally gone through OnDisable; a collider deleted outside the frame still leaves.
    if (rec_)
        if (PhysicsWorld* w = PhysicsWorld::Find()) w->RemoveCollider(*this);
}

void Collider2D::Awake() { PhysicsWorld::Get(); }
void Collider2D::OnEnable() { PhysicsWorld::Get().AddCollider(*this); }
void Collider2D::OnDisable() {
    if (rec_)
        if (PhysicsWorld* w = PhysicsWorld::Find()) w->RemoveCollider(*this);
}
void Collider2D::OnDestroy() {}

void Collider2D::Rebuild() {
    // A setter called before the collider is enabled therefore only stores its value.
    if (!rec_) return;
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->RebuildCollider(*this);
}

void Collider2D::SetIsTrigger(bool trigger) {
    if (isTrigger == trigger) return;
    isTrigger = trigger;
    Rebuild();
}

void Collider2D::SetOffset(Vec2 o) {
    if (offset == o) return;
    offset = o;
    Rebuild();
}

// Null has two causes: the collider is not in the world, or it is there without a body.
Rigidbody2D* Collider2D::AttachedRigidbody() const { return rec_ && rec_->body ? rec_->body->rb : nullptr; }

bool Collider2D::OverlapPoint(Vec2 point) const {
    PhysicsWorld* w = PhysicsWorld::Find();
    return w && w->ColliderOverlapsPoint(*this, point);
}

bool Collider2D::IsTouching(const Collider2D* other) const {
    PhysicsWorld* w = PhysicsWorld::Find();
    return w && other && w->Touching(*this, *other);
}

}  // namespace engine
