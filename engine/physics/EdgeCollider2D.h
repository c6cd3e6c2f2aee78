#pragma once
// An open line through `points` (a chain of two-sided segments); it has no inside, so
// point queries never hit it.
#include "engine/physics/Collider2D.h"

namespace engine {

class EdgeCollider2D : public Collider2D {
public:
    PhysicsField<std::vector<Vec2>> points = std::vector<Vec2>{{-0.5f, 0.0f}, {0.5f, 0.0f}};

    void SetPoints(std::vector<Vec2> pts);
    int PointCount() const { return static_cast<int>(points->size()); }

    void Shapes(std::vector<ColliderShape>& out) const override;

protected:
    bool ShapeFieldsChanged() const override { return points != builtPoints_ || offset != builtOffsetLocal_; }
    void MarkShapeBuilt() override {
        builtPoints_ = points;
        builtOffsetLocal_ = offset;
    }

private:
    std::vector<Vec2> builtPoints_;
    Vec2 builtOffsetLocal_;
};

}  // namespace engine
