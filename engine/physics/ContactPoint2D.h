#pragma once
// One point where two colliders touch. The normal points from the other collider toward
// the one receiving the callback.
#include "engine/core/Math.h"

namespace engine {
struct ContactPoint2D {
    Vec2 point;
    Vec2 normal;
    float separation = 0;  // negative when the shapes overlap
};
}  // namespace engine
