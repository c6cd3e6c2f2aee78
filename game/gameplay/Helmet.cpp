/*
 * Equips the dog with a helmet on the nose's first touch. ItemController filters that touch and
 * calls Activation, which plays the feedback, equips the dog and destroys the pickup.
 */
#include "game/gameplay/Helmet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "game/gameplay/DogController.h"
#include "game/gameplay/Effects.h"
#include "game/gameplay/GameplaySound.h"

namespace game {

void Helmet::Activation(DogController* dogController) {
    GameplaySound::Play("GetItem");
    Effects::Spawn(Effects::GetHelmet, transform().Position());
    // Null means the touching collider's parent carries no DogController; the helmet is still used
    // up.
    if (dogController) dogController->EquipHelmet();
    engine::Object::Destroy(&gameObject());
}

void Helmet::RegisterType() {
    using engine::TypeRegistry;
    TypeRegistry::Register<Helmet>("Helmet").Base<ItemController>();
}

}  // namespace game
