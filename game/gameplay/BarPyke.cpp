#include "game/gameplay/BarPyke.h"

#include "engine/core/Transform.h"
#include "engine/motion/Tween.h"

namespace game {

void BarPyke::Activation(bool, engine::Transform* collisionTF) { HazardHit(collisionTF); }

void BarPyke::Move() { engine::Tween::LocalMove(transform(), targetPos, duration).SetEase(engine::Ease::Linear); }

}  // namespace game
