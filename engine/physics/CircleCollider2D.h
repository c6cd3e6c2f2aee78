#pragma once
// A circle of `radius` around `offset`; scaled by the larger of the transform's x and y scale.
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    PhysicsField<float> radius = 0.5f;

    float Radius() const { return radius; }
    void SetRadius(float r);

    void Shapes(std::vector<ColliderShape>& out) const override;

protected:
    bool ShapeFieldsChanged() const override { return radius != builtRadius_ || offset != builtOffsetLocal_; }
    void MarkShapeBuilt() override {
        builtRadius_ = radius;
        builtOffsetLocal_ = offset;
    }

private:
    float builtRadius_ = 0;
    Vec2 builtOffsetLocal_;
};

}  // namespace engine
