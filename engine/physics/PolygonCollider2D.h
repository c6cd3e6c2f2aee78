#pragma once
// One or more closed outlines. `points` is the first outline; `paths` holds any more
// (when `paths` is set, its first entry replaces `points`). Outlines may be concave; they
// are split into convex pieces. Outlines with fewer than 3 distinct points are skipped.
#include "engine/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
public:
    PhysicsField<std::vector<Vec2>> points =
        std::vector<Vec2>{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    PhysicsField<std::vector<std::vector<Vec2>>> paths;

    int PathCount() const;
    std::vector<Vec2> GetPath(int index) const;
    void SetPath(int index, std::vector<Vec2> path);
    void SetPoints(std::vector<Vec2> pts);

    void Shapes(std::vector<ColliderShape>& out) const override;

    // Splits a simple outline (either winding) into convex pieces of at most `maxPoints`.
    static std::vector<std::vector<Vec2>> ConvexPieces(const std::vector<Vec2>& outline, size_t maxPoints = 8);

protected:
    bool ShapeFieldsChanged() const override {
        return points != builtPoints_ || paths != builtPaths_ || offset != builtOffsetLocal_;
    }
    void MarkShapeBuilt() override {
        builtPoints_ = points;
        builtPaths_ = paths;
        builtOffsetLocal_ = offset;
    }

private:
    std::vector<Vec2> builtPoints_;
    std::vector<std::vector<Vec2>> builtPaths_;
    Vec2 builtOffsetLocal_;
};

}  // namespace engine
