/*
 * Answers an activation with a sound, then the lever's new angle, then the authored callbacks.
 */
#include "game/gameplay/Switch.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "game/gameplay/GameplaySound.h"

namespace game {

void Switch::Activation(DogController*) {
    GameplaySound::Play("Switch");
    // A missing lever skips only the turn; the callbacks still run.
    if (engine::Transform* l = lever.Get()) l->SetLocalEulerAngles({0, 0, 160});
    evt.Invoke();
}

void Switch::RegisterType() {
    using engine::TypeRegistry;
    TypeRegistry::Register<Switch>("Switch")
        .Base<ItemController>()
        .Field("evt", &Switch::evt)
        .Field("lever", &Switch::lever);
}

}  // namespace game
