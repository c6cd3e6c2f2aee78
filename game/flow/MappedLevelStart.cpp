/*
 * Checks a requested level against the level map, makes it the profile's current level and hands
 * the spawning to the caller's load function.
 */
#include "game/flow/MappedLevelStart.h"

#include "game/profile/UserConfig.h"
#include "game/remote/RemoteConfig.h"

namespace game {

bool StartMappedLevel(int level, const std::function<bool()>& load, std::string& error) {
    RemoteConfig* remote = RemoteConfig::Instance();
    if (!remote->levelConfig) remote->LoadLevelData();
    // A map that still failed to load counts as 0 rows, so every level is refused and levelConfig
    // is not dereferenced further down.
    const size_t rows = remote->levelConfig ? remote->levelConfig->levels.size() : 0;
    if (level < 1 || static_cast<size_t>(level) > rows) {
        error = "level " + std::to_string(level) + " is not in the level map (" + std::to_string(rows) + " levels)";
        return false;
    }
    // Set before load(), and it stays at this level even when load() fails.
    UserConfig::Instance().SetCurLevel(level);
    if (!load()) {
        const int prefab = remote->levelConfig->levels[static_cast<size_t>(level - 1)].prefab;
        error =
            "level " + std::to_string(level) + ": template Levels/Level" + std::to_string(prefab) + " cannot be loaded";
        return false;
    }
    return true;
}

}  // namespace game
