#pragma once
// Queries and project-wide settings of 2D physics. Queries see every enabled collider
// of the running engine; with no physics world yet they find nothing.
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class Collider2D;

class Physics2D {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Every collider overlapping the circle, one entry per collider, in a stable order.
    static std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius,
                                                     LayerMask mask = LayerMask::Everything());
    static Collider2D* OverlapCircle(Vec2 center, float radius, LayerMask mask = LayerMask::Everything());
    // The same colliders as OverlapCircleAll, written over `results` (its room is kept, so
    // a caller asking every frame does not allocate); returns how many.
    static int OverlapCircle(Vec2 center, float radius, LayerMask mask, std::vector<Collider2D*>& results);
    static std::vector<Collider2D*> OverlapPointAll(Vec2 point, LayerMask mask = LayerMask::Everything());
    static Collider2D* OverlapPoint(Vec2 point, LayerMask mask = LayerMask::Everything());
    // Every collider the ray meets, one hit per collider (its first), nearest first.
    // `direction` need not be unit length; the distance is in world units.
    static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                                LayerMask mask = LayerMask::Everything());
    // The nearest hit; an empty hit (false) when nothing is met.
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                LayerMask mask = LayerMask::Everything());

    static Vec2 Gravity();
    static void SetGravity(Vec2 gravity);
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    // The collision matrix.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    static LayerMask GetLayerCollisionMask(int layer);
    static void SetLayerCollisionMask(int layer, LayerMask mask);

    // Project settings; SetSettings also names the layers (engine::Layers).
    static const PhysicsSettings& Settings();
    static void SetSettings(const PhysicsSettings& settings);
    // Reads and applies a settings file; false (and `error`) when it cannot be used, in
    // which case the current settings stay.
    static bool LoadSettings(const std::string& path, std::string* error = nullptr);

    // Moves bodies to where code put their transforms.
    static void SyncTransforms();
};

}  // namespace engine
