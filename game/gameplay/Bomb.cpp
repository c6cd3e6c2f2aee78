/*
 * Sets off a blast on nose contact or an enemy's bump, kills the enemies in its circle and passes
 * the blast on to the bombs there by direct recursion.
 */
#include "game/gameplay/Bomb.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "game/core/Tags.h"
#include "game/gameplay/Effects.h"
#include "game/gameplay/EnemyControler.h"
#include "game/gameplay/GameplaySound.h"
#include "game/gameplay/LevelHost.h"

namespace game {

void Bomb::Activation(bool, engine::Transform*) { Explosion(); }

void Bomb::OnCollisionEnter2D(const engine::Collision2D& collision) {
    // Contacts with colliders of any other tag leave the bomb unlit, as do further bumps once
    // isActivation is set.
    if (isActivation || !collision.collider || !collision.collider->CompareTag(Tags::Enemy)) return;
    isActivation = true;
    Explosion();
}

void Bomb::Explosion() {
    if (isExplosion) return;
    // Set before the chain below: with bombs A and B in each other's circle, A calls B, B calls A,
    // and A returns here instead of recursing forever.
    isExplosion = true;
    GameplaySound::Play("BombExplosion");
    const engine::Vec3 at = transform().Position();
    Effects::Spawn(Effects::BombExplosion, at);
    LevelHost* gm = LevelHost::Instance();
    // Colliders on the character layers that carry no enemy (characters) are passed over.
    for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll(at.XY(), radius, gm->layerCharacter)) {
        if (EnemyControler* enemy = c->gameObject().GetComponentInParent<EnemyControler>(true)) enemy->OnDie();
    }
    // The circle may also return this bomb's own collider, and the isExplosion check ends that
    // call at once.
    for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll(at.XY(), radius, gm->layerBomb)) {
        if (Bomb* other = c->gameObject().GetComponentInParent<Bomb>(true)) other->Explosion();
    }
    engine::Object::Destroy(&gameObject());
}

void Bomb::RegisterType() {
    using engine::TypeRegistry;
    TypeRegistry::Register<Bomb>("Bomb")
        .Base<ObjectInteract>()
        .Field("radius", &Bomb::radius)
        .Field("isExplosion", &Bomb::isExplosion)
        .Method("Explosion", &Bomb::Explosion);
}

}  // namespace game
