#pragma once
// The engine's 2D physics world: an EngineSystem that mirrors colliders and bodies into
// Box2D, steps it on every fixed step and delivers the contacts. Created by the first
// physics component (PhysicsWorld::Get); game code uses the components and Physics2D.
//
// One fixed step:
//   1. bodies follow transforms moved by code; changed authored fields are applied
//   2. pending moves, forces and constraints
//   3. Box2D steps (fixed velocity and position iterations)
//   4. dynamic and moving kinematic bodies write their transforms
//   5. static and kinematic pairs that Box2D does not test (a collider moved by its
//      transform against static ones) are tested for overlap here
//   6. contacts: enter, stay (triggers), exit, to the components of both objects and to
//      the components of each attached body's object when the collider sits on a child
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/physics/RaycastHit2D.h"

class b2World;

namespace engine {

class Collider2D;
class PhysicsWorld;
class Rigidbody2D;
namespace detail {
// The Box2D world behind a physics world, for benchmarks that copy it into a bare one.
b2World& Box2DWorld(PhysicsWorld& world);
}  // namespace detail

class PhysicsWorld : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The current engine's world, created when absent.
    static PhysicsWorld& Get();
    // The current engine's world, or null.
    static PhysicsWorld* Find();

    int Order() const override { return -100; }
    void FixedStep(float dt) override;
    void OnDestroyed(Object& object) override;

    // One physics step of `dt` outside the engine's frame (tools, benchmarks).
    void Step(float dt) { FixedStep(dt); }

    void SetGravity(Vec2 g);
    Vec2 Gravity() const;
    void SyncTransforms();

    std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, LayerMask mask);
    // The same, written over `out`.
    void OverlapCircleAll(Vec2 center, float radius, LayerMask mask, std::vector<Collider2D*>& out);
    std::vector<Collider2D*> OverlapPointAll(Vec2 point, LayerMask mask);
    std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask);

    int BodyCount() const;
    int ColliderCount() const;
    int64_t StepCount() const;

    // For the physics components.
    void AddCollider(Collider2D& c);
    void RemoveCollider(Collider2D& c);
    void RebuildCollider(Collider2D& c);
    void AddBody(Rigidbody2D& rb);
    void RemoveBody(Rigidbody2D& rb);
    void ApplyBodySettings(Rigidbody2D& rb);
    bool ColliderOverlapsPoint(const Collider2D& c, Vec2 point) const;
    bool Touching(const Collider2D& a, const Collider2D& b) const;

    struct Impl;

private:
    friend b2World& detail::Box2DWorld(PhysicsWorld& world);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
