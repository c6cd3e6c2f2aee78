/*
 * Hands nose contact to the shared hazard handling and slides the bar by one linear tween when
 * Move() is called.
 */
#include "game/gameplay/BarPyke.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/motion/Tween.h"

namespace game {

void BarPyke::Activation(bool, engine::Transform* collisionTF) { HazardHit(collisionTF); }

// The slide starts from wherever the bar is at the call and runs once, without coming back.
void BarPyke::Move() { engine::Tween::LocalMove(transform(), targetPos, duration).SetEase(engine::Ease::Linear); }

void BarPyke::RegisterType() {
    using engine::TypeRegistry;
    TypeRegistry::Register<BarPyke>("BarPyke")
        .Base<ObjectInteract>()
        .Field("targetPos", &BarPyke::targetPos)
        .Field("duration", &BarPyke::duration)
        .Method("Move", &BarPyke::Move);
}

}  // namespace game
