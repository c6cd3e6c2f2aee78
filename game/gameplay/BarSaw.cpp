/*
 * Hands nose contact to the shared hazard handling and slides the bar along one local axis, with
 * the destination given by the caller.
 */
#include "game/gameplay/BarSaw.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/motion/Tween.h"

namespace game {

void BarSaw::Activation(bool, engine::Transform* collisionTF) { HazardHit(collisionTF); }

void BarSaw::Move(float targetPos) {
    // Just one coordinate is tweened: with isAxisX set, Move(3) brings local x to 3 and leaves y
    // and z alone.
    engine::Tween t = isAxisX ? engine::Tween::LocalMoveX(transform(), targetPos, duration)
                              : engine::Tween::LocalMoveY(transform(), targetPos, duration);
    t.SetEase(engine::Ease::Linear);
}

void BarSaw::RegisterType() {
    using engine::TypeRegistry;
    TypeRegistry::Register<BarSaw>("BarSaw")
        .Base<ObjectInteract>()
        .Field("isAxisX", &BarSaw::isAxisX)
        .Field("duration", &BarSaw::duration)
        .Method("Move", &BarSaw::Move);
}

}  // namespace game
