#pragma once
// A stone the nose pushes away from the side it came from, with a force applied over
// one physics step.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/gameplay/ObjectInteract.h"

namespace engine {
class Rigidbody2D;
}

namespace game {

class Stone : public ObjectInteract {
public:
    static void RegisterType();
    engine::Vec2 force;
    engine::Ref<engine::Rigidbody2D> rb2D;

    void Start() override;
    void Activation(bool isRight, engine::Transform* collisionTF) override;
};

}  // namespace game
