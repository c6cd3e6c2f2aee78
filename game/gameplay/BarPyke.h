#pragma once
// A spike bar; authored callbacks can slide it to its destination.
#include "engine/core/Math.h"
#include "game/gameplay/ObjectInteract.h"

namespace game {

class BarPyke : public ObjectInteract {
public:
    static void RegisterType();
    engine::Vec3 targetPos;
    float duration = 1;

    void Activation(bool isRight, engine::Transform* collisionTF) override;
    // Slides the bar's local position to targetPos over duration seconds, linear.
    void Move();
};

}  // namespace game
