/*
 * Turns a trigger contact with the player-tagged collider into one call of the derived item's
 * Activation. The bite sound and the InteractItem event go out first, so listeners are told before
 * the item acts or destroys itself.
 */
#include "game/gameplay/ItemController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "game/core/EventVariables.h"
#include "game/core/Tags.h"
#include "game/gameplay/DogController.h"
#include "game/gameplay/GameplaySound.h"

namespace game {

void ItemController::OnTriggerEnter2D(engine::Collider2D* other) {
    if (isActivation || !other || !other->CompareTag(Tags::Player)) return;
    GameplaySound::Play("Lick");
    engine::Engine::Current().Events().Emit(EventVariables::InteractItem);
    // Set before Activation, so a further contact is turned away even while the override is still
    // running.
    isActivation = true;
    engine::Transform* parent = other->transform().Parent();
    // Only the direct parent is searched. Overrides must accept null, for a collider with no
    // parent or a parent without the component.
    Activation(parent ? parent->gameObject().GetComponent<DogController>() : nullptr);
}

void ItemController::RegisterType() {
    using engine::TypeRegistry;
    TypeRegistry::Register<ItemController>("ItemController")
        .Base<engine::Component>()
        .Field("isActivation", &ItemController::isActivation);
}

}  // namespace game
