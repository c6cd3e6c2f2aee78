#include "game/flow/LevelStartInGame.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameScenes.h"
#include "game/flow/MappedLevelStart.h"
#include "game/ui/UIManager.h"

namespace game {

bool StartLevelInGame(engine::Engine& engine, int level, std::string& error) {
    return StartMappedLevel(
        level,
        [&engine] {
            UIManager::StartInLevel();
            engine.Scenes().LoadSceneNow(GameScenes::kGame);
            // Loaded before the first frame, as a level started from a menu is in place
            // before the player's first touch: a recorded solution replays from frame 0.
            return GameManager::Instance()->LoadLevel();
        },
        error);
}

}  // namespace game
