#pragma once
// An anvil: a hazard to the nose, optionally swinging back and forth, that authored
// callbacks can drop. A dropped anvil harms enemies and characters through their
// own collision rule (tag it "Trap" or "Pyke").
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/gameplay/ObjectInteract.h"

namespace engine {
class Rigidbody2D;
}

namespace game {

class Anvil : public ObjectInteract {
public:
    static void RegisterType();
    engine::Ref<engine::Rigidbody2D> rigid2D;
    bool isMove = false;
    engine::Vec3 targetPos;
    float duration = 1;

    void Start() override;
    void Activation(bool isRight, engine::Transform* collisionTF) override;
    // Stops the swing and lets the anvil fall.
    void ActiveRigidbody();
};

}  // namespace game
