/*
 * Describes the box to the physics world as one four-cornered polygon, rebuilt when SetSize brings
 * a different size.
 */
#include "engine/physics/BoxCollider2D.h"

namespace engine {

void BoxCollider2D::SetSize(Vec2 s) {
    if (size == s) return;
    size = s;
    Rebuild();
}

void BoxCollider2D::Shapes(std::vector<ColliderShape>& out) const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Polygon;
    float hx = size->x * 0.5f, hy = size->y * 0.5f;
    const Vec2 o = offset;
    // With size (2, 1) and offset (3, 0) the corners are (2, -0.5), (4, -0.5), (4, 0.5), (2, 0.5).
    s.points = {o + Vec2{-hx, -hy}, o + Vec2{hx, -hy}, o + Vec2{hx, hy}, o + Vec2{-hx, hy}};
    out.push_back(std::move(s));
}

}  // namespace engine
