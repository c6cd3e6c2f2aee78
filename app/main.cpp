#include "engine/app/Main.h"

#include <string>

#include "engine/core/Engine.h"
#include "game/core/EventVariables.h"
#include "game/flow/GameRunStart.h"
#include "game/flow/GameTypes.h"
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
        return game::StartGameRun(engine, options.settings, options.level, error);
    };
    return engine::RunMain(argc, argv, hooks);
}
