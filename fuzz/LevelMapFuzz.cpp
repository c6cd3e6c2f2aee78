// The stored level map, as the loading screen reads it at every start.
#include "FuzzTarget.h"
#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"
#include "game/remote/RemoteConfig.h"

SNOUT_FUZZ_TARGET(LevelMap) {
    static const bool ready = [] {
        engine::Debug::SetConsole(false);
        engine::Resources::SetRoot(SNOUT_SOURCE_DIR "/assets");
        return true;
    }();
    (void)ready;
    std::string why;
    auto map = game::RemoteConfig::ParseLevelMap(snout_fuzz::Text(data, size), why);
    snout_fuzz::Check(map ? map->levels.size() >= 50 : !why.empty());
    return 0;
}
