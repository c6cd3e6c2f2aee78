#pragma once
// What a component learns about a collision. Seen from the receiver: `collider` is the
// other object's collider and `otherCollider` the receiver's own, as game code expects
// (collision.collider->CompareTag("Trap")).
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/ContactPoint2D.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

struct Collision2D {
    Collider2D* collider = nullptr;       // the other one
    Collider2D* otherCollider = nullptr;  // ours
    Rigidbody2D* rigidbody = nullptr;     // the other one's body, or null when static
    Rigidbody2D* otherRigidbody = nullptr;
    // Empty on exit.
    std::vector<ContactPoint2D> contacts;
    // The other body's velocity minus ours, at the first contact.
    Vec2 relativeVelocity;

    GameObject* gameObject() const;  // the other collider's object
    Transform* transform() const;
};

}  // namespace engine
