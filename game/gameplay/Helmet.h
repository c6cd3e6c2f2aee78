#pragma once
// A helmet: once the nose picks it up, enemies it touches die instead of ending the level.
#include "game/gameplay/ItemController.h"

namespace game {

class Helmet : public ItemController {
public:
    static void RegisterType();
    void Activation(DogController* dogController) override;
};

}  // namespace game
