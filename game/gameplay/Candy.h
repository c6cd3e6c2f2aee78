#pragma once
// A candy, the goal of a level: eaten by the nose, counted by the level rules. Every
// candy of the game shows the picture of the current candy kind.
#include "engine/core/Object.h"
#include "game/gameplay/ItemController.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class Candy : public ItemController {
public:
    static void RegisterType();
    engine::Ref<engine::SpriteRenderer> spriteRenderer;

    void Start() override;
    void Activation(DogController* dogController) override;

    // The eat effect of a candy kind; kinds without one of their own use kind 0's.
    static const char* EatEffect(int kind);
};

}  // namespace game
