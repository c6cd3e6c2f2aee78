// Material files: the engine's and the rope's.
#include "FuzzTarget.h"
#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"
#include "engine/render/RenderLoaders.h"
#include "game/gameplay/RopeMaterials.h"

SNOUT_FUZZ_TARGET(Material) {
    // The resource root has to be set before the first parse; the static makes that happen once
    // per process.
    static const bool ready = [] {
        engine::Debug::SetConsole(false);
        engine::Resources::SetRoot(SNOUT_SOURCE_DIR "/assets");
        return true;
    }();
    (void)ready;
    const std::string text = snout_fuzz::Text(data, size);
    std::string error;
    if (!engine::ParseMaterial(text, "Fuzz", error)) snout_fuzz::Check(!error.empty());
    // Without this, a message from the engine's parser would satisfy the check on the rope's.
    error.clear();
    if (!game::RopeMaterials::FromJson(text, "Fuzz", error)) snout_fuzz::Check(!error.empty());
    return 0;
}
