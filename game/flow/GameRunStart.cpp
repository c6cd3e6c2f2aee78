#include "game/flow/GameRunStart.h"

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/crosspromo/CrossAdvStartup.h"
#include "game/flow/GameScenes.h"
#include "game/flow/LevelStartInGame.h"
#include "game/profile/UserConfig.h"
#include "game/services/AdSandboxConfig.h"
#include "game/services/GameServices.h"
#include "game/services/ServiceSettings.h"

namespace game {

bool StartGameRun(engine::Engine& engine, const std::string& settings, std::optional<int> level, std::string& error) {
    // Service settings (remote values, advert units, keys): a file named with
    // --settings must be usable; without one the shipped file serves.
    if (!ServiceSettings::LoadAndApply(settings, error)) return false;
    const std::filesystem::path settingsFile =
        settings.empty() ? ServiceSettings::DefaultFile() : std::filesystem::path(settings);
    // The ad sandbox's fill, latency and failures for this run.
    if (!AdSandboxConfig::LoadAndApply(settingsFile, error)) return false;
    GameScenes::Register(engine);
    // The cross-promotion client fetches once a run, before the first scene.
    CrossAdvStartup::Startup();
    // A level straight away in the game scene, with the game's own level flow:
    // tools, bots, replays, recording. The start-up screen is skipped, so the
    // profile is read here (the equipped skin, settings) and the services are made
    // here, the same single set the start-up scene would have made.
    if (level) {
        UserConfig::Instance().Init();
        if (!GameServices::Ensure(error)) return false;
        return StartLevelInGame(engine, *level, error);
    }
    engine.Scenes().LoadScene(GameScenes::kStartUp);
    return true;
}

}  // namespace game
