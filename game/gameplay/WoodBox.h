#pragma once
// A wooden box the nose breaks; authored with canReturn it also sends the nose home.
#include "game/gameplay/ItemController.h"

namespace game {

class WoodBox : public ItemController {
public:
    static void RegisterType();
    bool canReturn = false;

    void Activation(DogController* dogController) override;
};

}  // namespace game
