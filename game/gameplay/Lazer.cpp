/*
 * Casts a ray on every frame while autoStart is set and applies the result to the nearest thing
 * hit. Start and Play give the line its two points, Update finds the hit, and HitActivation moves
 * the beam's end and the sparks there before acting on the collider's tag. While autoStart is
 * false, Update does nothing.
 */
#include "game/gameplay/Lazer.h"

#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/EventVariables.h"
#include "game/core/Tags.h"
#include "game/gameplay/CharacterController.h"
#include "game/gameplay/Effects.h"
#include "game/gameplay/EnemyControler.h"

namespace game {

void Lazer::Start() {
    engine::LineRenderer* beam = lineRenderer.Get();
    if (autoStart) {
        // Update writes points 0 and 1, so the line needs both before the first frame. A laser
        // that starts switched off keeps one point, which draws no segment.
        if (beam) beam->SetPositionCount(2);
        if (engine::ParticleSystem* fx = hitVfx.Get()) fx->Play();
    } else if (beam) {
        beam->SetPositionCount(1);
    }
}

void Lazer::Update() {
    if (!autoStart) return;
    engine::Transform* start = pointStart.Get();
    engine::LineRenderer* beam = lineRenderer.Get();
    if (!start) return;
    const engine::Vec3 origin = start->Position();
    if (beam) beam->SetPosition(0, origin);
    // Degrees to radians: an angle of 90 gives a direction of about (0, 1), straight up. The angle
    // is local, so a parent's rotation is not counted.
    const float a = transform().LocalEulerAngles().z * 0.017453292f;
    const engine::Vec2 d(std::cos(a), std::sin(a));
    const auto hits = engine::Physics2D::RaycastAll(origin.XY(), d, engine::Physics2D::kInfinity, layerMaskBlockLaser);
    if (!hits.empty()) {
        // The minimum is searched for here, so the order of the results does not matter: hits at 7
        // and then 3 units leave 3. On a tie the earlier entry stays. The origin's z adds the same
        // offset to every hit and cannot change which is nearest.
        float best = std::numeric_limits<float>::max();
        const engine::RaycastHit2D* nearest = nullptr;
        for (const engine::RaycastHit2D& h : hits) {
            const engine::Vec3 p(h.point.x, h.point.y, 0);
            const float dist = (p - origin).Length();
            if (dist < best) {
                best = dist;
                nearest = &h;
            }
        }
        if (nearest) HitActivation(*nearest);
    } else if (beam) {
        // The direction has length 1, so a beam from (2, 1) at angle 0 ends at (17, 1). The sparks
        // stay where they were, as only a hit moves them.
        beam->SetPosition(1, origin + engine::Vec3(d.x, d.y, 0) * kFreeLength);
    }
}

// Runs again on each frame with a hit, so OnDie can reach the same target repeatedly while it
// remains the nearest.
void Lazer::HitActivation(const engine::RaycastHit2D& hit) {
    const engine::Vec3 at(hit.point.x, hit.point.y, 0);
    if (engine::LineRenderer* beam = lineRenderer.Get()) beam->SetPosition(1, at);
    if (engine::ParticleSystem* fx = hitVfx.Get()) fx->transform().SetPosition(at);
    engine::Collider2D* c = hit.collider;
    // The beam and sparks have already moved, so a hit without a collider still shortens the beam.
    if (!c) return;
    if (c->CompareTag(Tags::Enemy)) {
        // The tagged collider may sit on a child object, so the controller is looked up through
        // its parents.
        if (EnemyControler* e = c->gameObject().GetComponentInParent<EnemyControler>(true)) e->OnDie();
    } else if (c->CompareTag(Tags::Character)) {
        if (CharacterController* ch = c->gameObject().GetComponentInParent<CharacterController>(true)) ch->OnDie();
    } else if (c->CompareTag(Tags::Player)) {
        Effects::Spawn(Effects::Hit, at);
        engine::Engine::Current().Events().Emit(EventVariables::EndGame, false);
    }
}

void Lazer::Play() {
    autoStart = true;
    if (engine::LineRenderer* beam = lineRenderer.Get()) beam->SetPositionCount(2);
}

void Lazer::RegisterType() {
    using engine::TypeRegistry;
    TypeRegistry::Register<Lazer>("Lazer")
        .Base<engine::Component>()
        .Field("autoStart", &Lazer::autoStart)
        .Field("pointStart", &Lazer::pointStart)
        .Field("lineRenderer", &Lazer::lineRenderer)
        .Field("layerMaskBlockLaser", &Lazer::layerMaskBlockLaser)
        .Field("hitVfx", &Lazer::hitVfx)
        .Method("Play", &Lazer::Play);
}

}  // namespace game
