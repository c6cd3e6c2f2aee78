#pragma once
// One hit of a ray cast.
#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

struct RaycastHit2D {
    Vec2 point;
    Vec2 normal;
    float distance = 0;
    // distance / the ray's length (for an unlimited ray: the longest ray the world casts).
    float fraction = 0;
    Collider2D* collider = nullptr;

    explicit operator bool() const { return collider != nullptr; }
    Rigidbody2D* rigidbody() const;
    Transform* transform() const;
};

}  // namespace engine
