/*
 * Runs a level object's Activation once, on the first contact with the player-tagged collider, and
 * tells it which side the contact came from. InteractObject is emitted after Activation, so an
 * EndGame sent by a hazard comes before it.
 */
#include "game/gameplay/ObjectInteract.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "game/core/EventVariables.h"
#include "game/core/Tags.h"
#include "game/gameplay/Effects.h"
#include "game/gameplay/GameplaySound.h"

namespace game {

void ObjectInteract::OnTriggerEnter2D(engine::Collider2D* other) {
    if (isActivation || !other || !other->CompareTag(Tags::Player)) return;
    if (canPlaySound) GameplaySound::Play("Lick");
    // Raised before Activation, so a contact that arrives during it is ignored.
    isActivation = true;
    engine::Transform& nose = other->transform();
    // An object at x 5 touched by a nose at x 3 gives true; equal positions give false.
    const bool isRight = transform().Position().x > nose.Position().x;
    Activation(isRight, &nose);
    engine::Engine::Current().Events().Emit(EventVariables::InteractObject);
}

void ObjectInteract::HazardHit(engine::Transform* collisionTF) {
    // A null transform skips only the effect; the level is lost either way.
    if (collisionTF) Effects::Spawn(Effects::Hit, collisionTF->Position());
    engine::Engine::Current().Events().Emit(EventVariables::EndGame, false);
}

void ObjectInteract::RegisterType() {
    using engine::TypeRegistry;
    TypeRegistry::Register<ObjectInteract>("ObjectInteract")
        .Base<engine::Component>()
        .Field("canPlaySound", &ObjectInteract::canPlaySound)
        .Field("isActivation", &ObjectInteract::isActivation);
}

}  // namespace game
