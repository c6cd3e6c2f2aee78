#include "engine/app/EngineTypes.h"

#include "engine/core/CoreTypes.h"
#include "engine/render/RenderTypes.h"

namespace engine {
void RegisterEngineTypes() {
    RegisterCoreTypes();
    RegisterRenderTypes();
}
}  // namespace engine
