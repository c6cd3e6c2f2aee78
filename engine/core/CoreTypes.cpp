/*
 * Registers the core types by name, Component before the Transform that has it as base.
 */
#include "engine/core/CoreTypes.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
void RegisterCoreTypes() {
    TypeRegistry::Register<Component>("Component");
    TypeRegistry::Register<Transform>("Transform").Base<Component>();
}
}  // namespace engine
