#include "game/gameplay/Switch.h"

#include "engine/core/Transform.h"
#include "game/gameplay/GameplaySound.h"

namespace game {

void Switch::Activation(DogController*) {
    GameplaySound::Play("Switch");
    if (engine::Transform* l = lever.Get()) l->SetLocalEulerAngles({0, 0, 160});
    evt.Invoke();
}

}  // namespace game
