/*
 * The component side of a physics body. While `rec_` links to a Box2D body, the getters read the
 * live body; otherwise they fall back to kept values or the transform. Setters for authored fields
 * store the value and have the world apply it at once if a record exists. Forces and pose moves
 * are only noted here, for the world to use in its step.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/PhysicsInternal.h"

namespace engine {

namespace {
b2Body* BodyOf(detail::BodyRec* rec) { return rec ? rec->body : nullptr; }
}  // namespace

Rigidbody2D::~Rigidbody2D() {
    // Find rather than Get, so that removing a body never creates a world during teardown.
    if (rec_)
        if (PhysicsWorld* w = PhysicsWorld::Find()) w->RemoveBody(*this);
}

void Rigidbody2D::Awake() { PhysicsWorld::Get(); }
void Rigidbody2D::OnEnable() { PhysicsWorld::Get().AddBody(*this); }
void Rigidbody2D::OnDisable() {
    if (rec_)
        if (PhysicsWorld* w = PhysicsWorld::Find()) w->RemoveBody(*this);
}
void Rigidbody2D::OnDestroy() {}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    bodyType = type;
    if (rec_) PhysicsWorld::Get().ApplyBodySettings(*this);
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale = scale;
    if (rec_) PhysicsWorld::Get().ApplyBodySettings(*this);
}

bool Rigidbody2D::FreezeRotation() const {
    // Either source freezes, so the setters below must change both: clearing only one would leave
    // the body frozen.
    return freezeRotation || HasConstraint(constraints, RigidbodyConstraints2D::FreezeRotation);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    freezeRotation = freeze;
    int c = static_cast<int>(constraints.Get());
    int bit = static_cast<int>(RigidbodyConstraints2D::FreezeRotation);
    // Only the rotation bit changes: constraints 5 (X and rotation) becomes 1 on release, and 3
    // becomes 7 on freeze.
    constraints = static_cast<RigidbodyConstraints2D>(freeze ? (c | bit) : (c & ~bit));
    if (rec_) PhysicsWorld::Get().ApplyBodySettings(*this);
}

void Rigidbody2D::SetConstraints(RigidbodyConstraints2D c) {
    constraints = c;
    freezeRotation = HasConstraint(c, RigidbodyConstraints2D::FreezeRotation);
    if (rec_) PhysicsWorld::Get().ApplyBodySettings(*this);
}

void Rigidbody2D::SetMass(float m) {
    mass = m;
    if (rec_) PhysicsWorld::Get().ApplyBodySettings(*this);
}

Vec2 Rigidbody2D::Velocity() const {
    if (b2Body* b = BodyOf(rec_)) {
        b2Vec2 v = b->GetLinearVelocity();
        return {v.x, v.y};
    }
    return velocity_;
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    // Kept even when a body exists; Velocity() returns it once there is none.
    velocity_ = v;
    if (b2Body* b = BodyOf(rec_)) b->SetLinearVelocity({v.x, v.y});
}

float Rigidbody2D::AngularVelocity() const {
    // Box2D works in radians, this interface in degrees.
    if (b2Body* b = BodyOf(rec_)) return b->GetAngularVelocity() * kRad2Deg;
    return angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (b2Body* b = BodyOf(rec_)) b->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

Vec2 Rigidbody2D::Position() const {
    if (b2Body* b = BodyOf(rec_)) {
        b2Vec2 p = b->GetPosition();
        return {p.x, p.y};
    }
    return transform().Position().XY();
}

void Rigidbody2D::SetPosition(Vec2 p) {
    Vec3 cur = transform().Position();
    // Keeps the z of the transform, which the 2D body knows nothing about.
    transform().SetPosition({p.x, p.y, cur.z});
    // Position() reads the body, so the new pose has to reach it now rather than at the next step.
    if (rec_) PhysicsWorld::Get().SyncTransforms();
}

float Rigidbody2D::Rotation() const {
    if (b2Body* b = BodyOf(rec_)) return b->GetAngle() * kRad2Deg;
    return detail::ZAngle(transform()) * kRad2Deg;
}

void Rigidbody2D::SetRotation(float degrees) {
    // Replaces the whole rotation with a turn about z; a tilt about x or y is lost.
    transform().SetRotation(Quat::AxisAngle({0, 0, 1}, degrees));
    if (rec_) PhysicsWorld::Get().SyncTransforms();
}

// Only noted: a second call before the step replaces the first, whereas forces add up.
void Rigidbody2D::MovePosition(Vec2 p) {
    hasMovePosition_ = true;
    movePosition_ = p;
}

void Rigidbody2D::MoveRotation(float degrees) {
    hasMoveRotation_ = true;
    moveRotation_ = degrees;
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (mode == ForceMode2D::Impulse)
        pendingImpulse_ += force;
    else
        pendingForce_ += force;
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (mode == ForceMode2D::Impulse)
        pendingAngularImpulse_ += torque;
    else
        pendingTorque_ += torque;
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
    AddForce(force, mode);
    // The turning part about the centre of mass.
    Vec2 c = Position();
    // A body turns about its centre of mass, which may differ from its origin; without a body the
    // position stands in.
    if (b2Body* b = BodyOf(rec_)) {
        b2Vec2 wc = b->GetWorldCenter();
        c = {wc.x, wc.y};
    }
    Vec2 r = worldPoint - c;
    // 2D cross product: a force (0, 10) applied 2 to the right of the centre gives a torque of 20,
    // counter-clockwise.
    AddTorque(r.x * force.y - r.y * force.x, mode);
}

bool Rigidbody2D::IsAwake() const {
    b2Body* b = BodyOf(rec_);
    return b && b->IsAwake();
}

void Rigidbody2D::WakeUp() {
    if (b2Body* b = BodyOf(rec_)) b->SetAwake(true);
}

void Rigidbody2D::Sleep() {
    // Box2D also zeroes the velocities of a body put to sleep. Without a body the call does
    // nothing and is not remembered.
    if (b2Body* b = BodyOf(rec_)) b->SetAwake(false);
}

}  // namespace engine
