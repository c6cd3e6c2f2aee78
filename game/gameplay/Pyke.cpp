#include "game/gameplay/Pyke.h"

namespace game {

void Pyke::Activation(bool, engine::Transform* collisionTF) { HazardHit(collisionTF); }

}  // namespace game
