#include "game/gameplay/Poison.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/EventVariables.h"
#include "game/core/GameManager.h"
#include "game/gameplay/DogController.h"
#include "game/gameplay/Effects.h"

namespace game {

void Poison::Activation(bool, engine::Transform* collisionTF) {
    if (!collisionTF) return;
    Effects::Spawn(Effects::CharacterDie, collisionTF->Position());
    engine::GameObject* dog = &collisionTF->gameObject();
    if (!dog->GetComponent<DogController>() && collisionTF->Parent()) dog = &collisionTF->Parent()->gameObject();
    dog->SetActive(false);
    engine::Engine::Current().Events().Emit(EventVariables::EndGame, false);
    GameManager::Instance()->EndGame(false);
}

}  // namespace game
