#pragma once
// Base of the 2D colliders. A collider belongs to the nearest enabled Rigidbody2D on its
// object or a parent; without one it is static (and may still be moved by setting its
// transform: it then touches other static and kinematic colliders too). Its tag and
// layer are its object's. The transform's scale applies to the shape.
//
// Authored fields may be written directly; the world notices the change before the next
// physics step or query and rebuilds the shape. Enabling and disabling takes effect at
// once: a disabled collider touches nothing, and its current contacts end with exit
// callbacks.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/PhysicsFieldChanges.h"

namespace engine {

class Rigidbody2D;
namespace detail {
struct ColliderRec;
}

class Collider2D : public Component {
public:
    ~Collider2D() override;

    // Counted fields: a write of any of them makes the world look at the colliders again.
    PhysicsField<bool> isTrigger = false;
    PhysicsField<Vec2> offset;
    PhysicsField<float> friction = 0.4f;
    PhysicsField<float> bounciness = 0.0f;
    PhysicsField<float> density = 1.0f;

    bool IsTrigger() const { return isTrigger; }
    void SetIsTrigger(bool trigger);
    Vec2 Offset() const { return offset; }
    void SetOffset(Vec2 o);

    const std::string& Tag() const { return gameObject().Tag(); }
    bool CompareTag(const std::string& tag) const { return gameObject().CompareTag(tag); }
    int Layer() const { return gameObject().Layer(); }
    // The body this collider moves with; null when static.
    Rigidbody2D* AttachedRigidbody() const;

    // The point (world) lies inside this collider.
    bool OverlapPoint(Vec2 point) const;
    // Currently touching `other` (as reported by the last contact callbacks).
    bool IsTouching(const Collider2D* other) const;

    // The geometry in local space (offset applied), for the physics world.
    virtual void Shapes(std::vector<ColliderShape>& out) const = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    Collider2D() = default;
    // The world rebuilds the shape when this reports a change since MarkBuilt().
    virtual bool ShapeFieldsChanged() const = 0;
    virtual void MarkShapeBuilt() = 0;
    // Rebuilds now (setters call it); no-op while not in the world.
    void Rebuild();

private:
    friend class PhysicsWorld;
    detail::ColliderRec* rec_ = nullptr;
    bool builtTrigger_ = false;
    float builtFriction_ = 0, builtBounciness_ = 0, builtDensity_ = 0;
};

}  // namespace engine
