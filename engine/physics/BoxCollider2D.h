#pragma once
// A rectangle of `size` centred on `offset`, turned and scaled with its transform.
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    PhysicsField<Vec2> size = Vec2{1.0f, 1.0f};

    Vec2 Size() const { return size; }
    void SetSize(Vec2 s);

    void Shapes(std::vector<ColliderShape>& out) const override;

protected:
    bool ShapeFieldsChanged() const override { return size != builtSize_ || offset != builtOffsetLocal_; }
    void MarkShapeBuilt() override {
        builtSize_ = size;
        builtOffsetLocal_ = offset;
    }

private:
    Vec2 builtSize_, builtOffsetLocal_;
};

}  // namespace engine
