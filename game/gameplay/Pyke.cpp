/*
 * Hands the base's first contact straight to HazardHit, whichever side it came from.
 */
#include "game/gameplay/Pyke.h"

#include "engine/core/TypeRegistry.h"

namespace game {

void Pyke::Activation(bool, engine::Transform* collisionTF) { HazardHit(collisionTF); }

void Pyke::RegisterType() {
    using engine::TypeRegistry;
    TypeRegistry::Register<Pyke>("Pyke").Base<ObjectInteract>();
}

}  // namespace game
