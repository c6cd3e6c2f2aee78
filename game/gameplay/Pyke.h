#pragma once
// A spike: the nose touching it loses the level.
#include "game/gameplay/ObjectInteract.h"

namespace game {

class Pyke : public ObjectInteract {
public:
    static void RegisterType();
    void Activation(bool isRight, engine::Transform* collisionTF) override;
};

}  // namespace game
