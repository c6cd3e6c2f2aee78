/*
 * Turns a chain of points into one edge shape per neighbouring pair; SetPoints rebuilds without
 * comparing old and new points.
 */
#include "engine/physics/EdgeCollider2D.h"

namespace engine {

void EdgeCollider2D::SetPoints(std::vector<Vec2> pts) {
    points = std::move(pts);
    Rebuild();
}

void EdgeCollider2D::Shapes(std::vector<ColliderShape>& out) const {
    const std::vector<Vec2>& pts = points;
    const Vec2 o = offset;
    // Three points give two edges, one point or none gives none; writing i + 1 avoids unsigned
    // wrap-around on an empty list.
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        ColliderShape s;
        s.kind = ColliderShape::Kind::Edge;
        s.points = {pts[i] + o, pts[i + 1] + o};
        out.push_back(std::move(s));
    }
}

}  // namespace engine
