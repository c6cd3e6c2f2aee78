/*
 * Serves the static physics calls from two places: queries go to the running PhysicsWorld, while
 * settings live in one process-wide PhysicsSettings that exists with or without a world. When
 * there is no world, queries come back empty and setters still store their values. Gravity is also
 * pushed to a live world, and layer names are passed on to Layers. Each single-result query runs
 * its full version and takes the first entry, so it costs no less.
 */
#include "engine/physics/Physics2D.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
// A function-local static is built on first use, so static initialisers in other files can call in
// here too.
PhysicsSettings& Current() {
    static PhysicsSettings s = DefaultPhysicsSettings();
    return s;
}
}  // namespace

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius, LayerMask mask) {
    PhysicsWorld* w = PhysicsWorld::Find();
    return w ? w->OverlapCircleAll(center, radius, mask) : std::vector<Collider2D*>{};
}

int Physics2D::OverlapCircle(Vec2 center, float radius, LayerMask mask, std::vector<Collider2D*>& results) {
    // Cleared before the world is looked up, so without one the caller gets 0 and an empty list,
    // not last frame's colliders.
    results.clear();
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->OverlapCircleAll(center, radius, mask, results);
    return static_cast<int>(results.size());
}

Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius, LayerMask mask) {
    auto all = OverlapCircleAll(center, radius, mask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, LayerMask mask) {
    PhysicsWorld* w = PhysicsWorld::Find();
    return w ? w->OverlapPointAll(point, mask) : std::vector<Collider2D*>{};
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, LayerMask mask) {
    auto all = OverlapPointAll(point, mask);
    return all.empty() ? nullptr : all.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
    PhysicsWorld* w = PhysicsWorld::Find();
    return w ? w->RaycastAll(origin, direction, distance, mask) : std::vector<RaycastHit2D>{};
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
    auto all = RaycastAll(origin, direction, distance, mask);
    // Taking the front is right only while RaycastAll keeps its nearest-first order.
    return all.empty() ? RaycastHit2D{} : all.front();
}

Vec2 Physics2D::Gravity() { return Current().gravity; }

void Physics2D::SetGravity(Vec2 gravity) {
    Current().gravity = gravity;
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->SetGravity(gravity);
}

bool Physics2D::QueriesHitTriggers() { return Current().queriesHitTriggers; }
void Physics2D::SetQueriesHitTriggers(bool hit) { Current().queriesHitTriggers = hit; }

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // The matrix records which layers collide, hence the negation here and in
    // GetIgnoreLayerCollision.
    Current().SetLayersCollide(layerA, layerB, !ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) { return !Current().LayersCollide(layerA, layerB); }

LayerMask Physics2D::GetLayerCollisionMask(int layer) {
    // The layer is used as an array index below, so anything outside 0 to 31 gets a default mask
    // instead.
    if (layer < 0 || layer >= 32) return {};
    return {Current().collisionMatrix[static_cast<size_t>(layer)]};
}

void Physics2D::SetLayerCollisionMask(int layer, LayerMask mask) {
    if (layer < 0 || layer >= 32) return;
    // Every pair is written, not just those in the mask: a mask of layers 0 and 3 turns those two
    // on and the other 30 off.
    for (int j = 0; j < 32; ++j) Current().SetLayersCollide(layer, j, mask.Contains(j));
}

const PhysicsSettings& Physics2D::Settings() { return Current(); }

void Physics2D::SetSettings(const PhysicsSettings& settings) {
    // Replaces everything at once, so earlier SetGravity or IgnoreLayerCollision changes are lost
    // unless `settings` includes them.
    Current() = settings;
    for (int i = 0; i < Layers::kCount; ++i) Layers::SetName(i, settings.layerNames[static_cast<size_t>(i)]);
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->SetGravity(settings.gravity);
}

bool Physics2D::LoadSettings(const std::string& path, std::string* error) {
    std::string why;
    auto s = LoadPhysicsSettings(path, &why);
    if (!s) {
        // The failure is logged even when the caller passes no `error`, and returning before
        // SetSettings leaves the current settings untouched.
        Debug::LogFault("physics settings: " + why);
        if (error) *error = why;
        return false;
    }
    SetSettings(*s);
    return true;
}

void Physics2D::SyncTransforms() {
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->SyncTransforms();
}

GameObject* Collision2D::gameObject() const { return collider ? &collider->gameObject() : nullptr; }
Transform* Collision2D::transform() const { return collider ? &collider->transform() : nullptr; }

// Null for an empty hit as well as for a static collider; check `collider` to tell them apart.
Rigidbody2D* RaycastHit2D::rigidbody() const { return collider ? collider->AttachedRigidbody() : nullptr; }
Transform* RaycastHit2D::transform() const { return collider ? &collider->transform() : nullptr; }

}  // namespace engine

namespace {
// Nothing reads the constant; it exists so that its initialiser registers the callback, which puts
// the default settings back through SetSettings, so layer names and a live world's gravity are
// reset too.
[[maybe_unused]] const bool kPhysicsOwned = engine::ProcessState::Own(
    "physics settings", [] { engine::Physics2D::SetSettings(engine::DefaultPhysicsSettings()); });
}  // namespace
