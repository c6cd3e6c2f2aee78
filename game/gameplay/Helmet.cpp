#include "game/gameplay/Helmet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/gameplay/DogController.h"
#include "game/gameplay/Effects.h"
#include "game/gameplay/GameplaySound.h"

namespace game {

void Helmet::Activation(DogController* dogController) {
    GameplaySound::Play("GetItem");
    Effects::Spawn(Effects::GetHelmet, transform().Position());
    if (dogController) dogController->EquipHelmet();
    engine::Object::Destroy(&gameObject());
}

}  // namespace game
