/*
 * Takes the dog out of play on contact and reports the loss twice: as the EndGame event for
 * listeners and as a direct call to the level host, which schedules the lose screen.
 */
#include "game/gameplay/Poison.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/EventVariables.h"
#include "game/gameplay/DogController.h"
#include "game/gameplay/Effects.h"
#include "game/gameplay/LevelHost.h"

namespace game {

void Poison::Activation(bool, engine::Transform* collisionTF) {
    // Unlike HazardHit, a missing transform means no loss at all.
    if (!collisionTF) return;
    Effects::Spawn(Effects::CharacterDie, collisionTF->Position());
    engine::GameObject* dog = &collisionTF->gameObject();
    // The collider may belong to the dog itself or to a child such as the nose tip. Without a
    // DogController on its own object, the parent is switched off instead.
    if (!dog->GetComponent<DogController>() && collisionTF->Parent()) dog = &collisionTF->Parent()->gameObject();
    dog->SetActive(false);
    engine::Engine::Current().Events().Emit(EventVariables::EndGame, false);
    LevelHost::Instance()->EndGame(false);
}

void Poison::RegisterType() {
    using engine::TypeRegistry;
    TypeRegistry::Register<Poison>("Poison").Base<ObjectInteract>();
}

}  // namespace game
