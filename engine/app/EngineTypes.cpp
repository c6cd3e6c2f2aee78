#include "engine/app/EngineTypes.h"

#include "engine/assets/AssetTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/CoreTypes.h"
#include "engine/motion/MotionTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UITypes.h"
#include "engine/video/VideoTypes.h"

namespace engine {
void RegisterEngineTypes() {
    // Bases first: later modules name them as their types' bases.
    RegisterCoreTypes();
    RegisterAssetTypes();
    RegisterPhysicsTypes();
    RegisterRenderTypes();
    RegisterUITypes();
    RegisterMotionTypes();
    RegisterAudioTypes();
    RegisterVideoTypes();
}
}  // namespace engine
