#pragma once
// A pin the nose pulls out: it slides to its destination and then runs the authored
// callbacks.
#include "engine/core/CallbackList.h"
#include "engine/core/Math.h"
#include "game/gameplay/ObjectInteract.h"

namespace game {

class Pin : public ObjectInteract {
public:
    static void RegisterType();
    engine::Vec3 targetPos;
    float duration = 1;
    engine::CallbackList evt;

    void Activation(bool isRight, engine::Transform* collisionTF) override;
};

}  // namespace game
