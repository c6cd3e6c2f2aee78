#pragma once
// A lever switch: the first touch of the nose turns the lever and runs the authored
// callbacks (open a door, start a laser, slide a bar ...). It stays in the level, used.
#include "engine/core/CallbackList.h"
#include "engine/core/Object.h"
#include "game/gameplay/ItemController.h"

namespace engine {
class Transform;
}

namespace game {

class Switch : public ItemController {
public:
    static void RegisterType();
    engine::CallbackList evt;
    engine::Ref<engine::Transform> lever;

    void Activation(DogController* dogController) override;
};

}  // namespace game
