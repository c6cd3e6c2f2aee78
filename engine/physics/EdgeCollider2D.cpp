#include "engine/physics/EdgeCollider2D.h"

namespace engine {

void EdgeCollider2D::SetPoints(std::vector<Vec2> pts) {
    points = std::move(pts);
    Rebuild();
}

void EdgeCollider2D::Shapes(std::vector<ColliderShape>& out) const {
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        ColliderShape s;
        s.kind = ColliderShape::Kind::Edge;
        s.points = {points[i] + offset, points[i + 1] + offset};
        out.push_back(std::move(s));
    }
}

}  // namespace engine
