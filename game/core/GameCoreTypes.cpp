/*
 * Registers the eMode enum and its value names with the engine's type registry.
 */
#include "game/core/GameCoreTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/core/eMode.h"

namespace game {

void RegisterGameCoreTypes() { engine::TypeRegistry::RegisterEnum<eMode>("eMode", {{"Tendril", 0}, {"Bathtime", 1}}); }

}  // namespace game
