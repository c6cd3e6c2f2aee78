#pragma once
// A rope the nose cuts: runs the authored callbacks (drop an anvil, release the dog
// ...) and disappears. It may follow another object's horizontal position.
#include "engine/core/CallbackList.h"
#include "engine/core/Object.h"
#include "game/gameplay/ItemController.h"

namespace engine {
class Transform;
}

namespace game {

class Rope : public ItemController {
public:
    static void RegisterType();
    engine::CallbackList cutEvent;
    engine::Ref<engine::Transform> targetFollow;

    void Update() override;
    void Activation(DogController* dogController) override;
};

}  // namespace game
