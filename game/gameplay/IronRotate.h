#pragma once
// An iron that starts spinning when the nose pushes it, away from the side the nose
// came from, and spins for the rest of the level.
#include "engine/core/Object.h"
#include "game/gameplay/ObjectInteract.h"

namespace engine {
class Rigidbody2D;
}

namespace game {

class IronRotate : public ObjectInteract {
public:
    static void RegisterType();
    engine::Ref<engine::Rigidbody2D> rb2D;
    float speedRotate = 0;  // degrees per second, authored
    float revSpeed = 0;
    bool isRotate = false;

    void Start() override;
    void FixedUpdate() override;
    void Activation(bool isRight, engine::Transform* collisionTF) override;
};

}  // namespace game
