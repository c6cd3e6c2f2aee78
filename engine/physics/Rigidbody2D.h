#pragma once
// A 2D body. The colliders on its object and on children without a body of their own
// move with it. A Dynamic body moves its transform after each physics step; when code
// moves the transform of any body, the body follows (a teleport) before the next step.
//
// Authored fields may be written directly or through the setters; the body picks the
// change up before the next step. Velocities and forces set before the body exists (before
// Awake, or while disabled) are kept and applied when it appears.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/ForceMode2D.h"
#include "engine/physics/PhysicsFieldChanges.h"
#include "engine/physics/RigidbodyConstraints2D.h"
#include "engine/physics/RigidbodyType2D.h"

namespace engine {

namespace detail {
struct BodyRec;
}

class Rigidbody2D : public Component {
public:
    ~Rigidbody2D() override;

    // Counted fields: a write of any of them makes the world look at the bodies again.
    PhysicsField<RigidbodyType2D> bodyType = RigidbodyType2D::Dynamic;
    PhysicsField<float> gravityScale = 1.0f;
    // Same as RigidbodyConstraints2D::FreezeRotation in `constraints`; either freezes.
    PhysicsField<bool> freezeRotation = false;
    PhysicsField<RigidbodyConstraints2D> constraints = RigidbodyConstraints2D::None;
    PhysicsField<float> mass = 1.0f;
    PhysicsField<float> linearDrag = 0.0f;
    PhysicsField<float> angularDrag = 0.05f;
    // Continuous collision against other dynamic bodies (fast small objects).
    PhysicsField<bool> isBullet = false;

    RigidbodyType2D BodyType() const { return bodyType; }
    void SetBodyType(RigidbodyType2D type);
    bool IsKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }
    float GravityScale() const { return gravityScale; }
    void SetGravityScale(float scale);
    bool FreezeRotation() const;
    void SetFreezeRotation(bool freeze);
    RigidbodyConstraints2D Constraints() const { return constraints; }
    void SetConstraints(RigidbodyConstraints2D c);
    float Mass() const { return mass; }
    void SetMass(float m);

    Vec2 Velocity() const;
    void SetVelocity(Vec2 v);
    // Degrees per second, counter-clockwise positive.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    // World position and rotation (degrees) of the body.
    Vec2 Position() const;
    void SetPosition(Vec2 p);
    float Rotation() const;
    void SetRotation(float degrees);
    // Moves to the pose over the next physics step, pushing what is in the way (the body
    // arrives exactly there; its own velocity is kept).
    void MovePosition(Vec2 p);
    void MoveRotation(float degrees);

    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);

    bool IsAwake() const;
    void WakeUp();
    void Sleep();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    detail::BodyRec* rec_ = nullptr;
    // Kept while there is no Box2D body.
    Vec2 velocity_;
    float angularVelocity_ = 0;  // degrees per second
    Vec2 pendingForce_, pendingImpulse_;
    float pendingTorque_ = 0, pendingAngularImpulse_ = 0;
    bool hasMovePosition_ = false, hasMoveRotation_ = false;
    Vec2 movePosition_;
    float moveRotation_ = 0;
};

}  // namespace engine
