/*
 * Registers the component by name and base alone, since it has no fields.
 */
#include "game/gameplay/ZombieController.h"

#include "engine/core/TypeRegistry.h"

namespace game {

void ZombieController::RegisterType() {
    using engine::TypeRegistry;
    TypeRegistry::Register<ZombieController>("ZombieController").Base<engine::Component>();
}

}  // namespace game
