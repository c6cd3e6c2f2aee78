#pragma once
// Poison: the nose touching it removes the dog at once and ends the game as lost
// (the dog cannot finish its return, so poison hands the result over itself).
// Enemies and characters die on entering it.
#include "game/gameplay/ObjectInteract.h"

namespace game {

class Poison : public ObjectInteract {
public:
    static void RegisterType();
    void Activation(bool isRight, engine::Transform* collisionTF) override;
};

}  // namespace game
