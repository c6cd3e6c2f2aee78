#pragma once
// A collider's geometry in its own object's local space (offset applied, not yet scaled):
// what each collider type hands to the physics world to build its shapes from.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct ColliderShape {
    enum class Kind { Circle, Polygon, Edge };
    Kind kind = Kind::Polygon;
    Vec2 center;               // circle
    float radius = 0;          // circle
    std::vector<Vec2> points;  // polygon: convex, at most 8 points; edge: 2 points
};

}  // namespace engine
