#include "game/flow/LevelStartInGame.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameScenes.h"
#include "game/profile/UserConfig.h"
#include "game/remote/RemoteConfig.h"
#include "game/ui/UIManager.h"

namespace game {

bool StartLevelInGame(engine::Engine& engine, int level, std::string& error) {
    RemoteConfig* remote = RemoteConfig::Instance();
    if (!remote->levelConfig) remote->LoadLevelData();
    const size_t rows = remote->levelConfig ? remote->levelConfig->levels.size() : 0;
    if (level < 1 || static_cast<size_t>(level) > rows) {
        error = "level " + std::to_string(level) + " is not in the level map (" + std::to_string(rows) + " levels)";
        return false;
    }
    UserConfig::Instance().SetCurLevel(level);
    UIManager::StartInLevel();
    engine.Scenes().LoadSceneNow(GameScenes::kGame);
    // Loaded before the first frame, as a level started from a menu is in place
    // before the player's first touch: a recorded solution replays from frame 0.
    if (!GameManager::Instance()->LoadLevel()) {
        const int prefab = remote->levelConfig->levels[static_cast<size_t>(level - 1)].prefab;
        error =
            "level " + std::to_string(level) + ": template Levels/Level" + std::to_string(prefab) + " cannot be loaded";
        return false;
    }
    return true;
}

}  // namespace game
