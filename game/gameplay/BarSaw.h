#pragma once
// A saw bar; authored callbacks slide it along its local x or y axis.
#include "game/gameplay/ObjectInteract.h"

namespace game {

class BarSaw : public ObjectInteract {
public:
    static void RegisterType();
    bool isAxisX = true;
    float duration = 1;

    void Activation(bool isRight, engine::Transform* collisionTF) override;
    // Slides the bar's local x (isAxisX) or y to `targetPos` over duration seconds, linear.
    void Move(float targetPos);
};

}  // namespace game
