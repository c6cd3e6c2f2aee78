/*
 * Hands the physics world one circle in local space, made from the radius and offset, and rebuilds
 * it when SetRadius changes the value.
 */
#include "engine/physics/CircleCollider2D.h"

namespace engine {

void CircleCollider2D::SetRadius(float r) {
    if (radius == r) return;
    radius = r;
    Rebuild();
}

void CircleCollider2D::Shapes(std::vector<ColliderShape>& out) const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Circle;
    s.center = offset;
    s.radius = radius;
    out.push_back(std::move(s));
}

}  // namespace engine
