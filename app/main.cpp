#include "engine/app/Main.h"

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/core/EventVariables.h"
#include "game/crosspromo/CrossAdvStartup.h"
#include "game/flow/GameScenes.h"
#include "game/flow/GameTypes.h"
#include "game/flow/LevelStartInGame.h"
#include "game/profile/UserConfig.h"
#include "game/services/AdSandboxConfig.h"
#include "game/services/GameServices.h"
#include "game/services/ServiceSettings.h"
#include "sdk/ads/AdSteps.h"
#include "sdk/messaging/MessagingSteps.h"

int main(int argc, char** argv) {
    // Before the driver reads its script.
    sdk::InstallAdSteps();
    sdk::InstallMessagingSteps();
    engine::GameHooks hooks;
    // A recording (--record) holds one level: it starts at a level's start and is kept
    // at its end.
    hooks.levelStartEvent = game::EventVariables::LoadLevel;
    hooks.levelEndEvent = game::EventVariables::EndGame;
    hooks.registerTypes = [] { game::RegisterGameTypes(); };
    hooks.start = [](engine::Engine& engine, const engine::AppOptions& options, std::string& error) {
        // Service settings (remote values, advert units, keys): a file named with
        // --settings must be usable; without one the shipped file serves.
        if (!game::ServiceSettings::LoadAndApply(options.settings, error)) return false;
        const std::filesystem::path settingsFile =
            options.settings.empty() ? game::ServiceSettings::DefaultFile() : std::filesystem::path(options.settings);
        // The ad sandbox's fill, latency and failures for this run.
        if (!game::AdSandboxConfig::LoadAndApply(settingsFile, error)) return false;
        game::GameScenes::Register(engine);
        // The cross-promotion client fetches once a run, before the first scene.
        game::CrossAdvStartup::Startup();
        // A level straight away in the game scene, with the game's own level flow:
        // tools, bots, replays, recording. The start-up screen is skipped, so the
        // profile is read here (the equipped skin, settings) and the services are made
        // here, the same single set the start-up scene would have made.
        if (options.level) {
            game::UserConfig::Instance().Init();
            if (!game::GameServices::Ensure(error)) return false;
            return game::StartLevelInGame(engine, *options.level, error);
        }
        engine.Scenes().LoadScene(game::GameScenes::kStartUp);
        return true;
    };
    return engine::RunMain(argc, argv, hooks);
}
