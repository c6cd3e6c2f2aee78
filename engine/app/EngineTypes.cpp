#include "engine/app/EngineTypes.h"

#include "engine/core/CoreTypes.h"

namespace engine {
void RegisterEngineTypes() {
    RegisterCoreTypes();
}
}  // namespace engine
