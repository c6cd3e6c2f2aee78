#include "game/flow/GameScenes.h"

#include "engine/assets/PrefabScene.h"
#include "engine/core/Engine.h"
#include "engine/platform/Device.h"

namespace game {

void GameScenes::Register(engine::Engine& engine) {
    // The loading screen, the in-game menu and the notice ask this one check (the
    // driver's network step overrides it).
    engine::Device::InstallNetworkProbe();
    engine.Scenes().Register(kStartUp, engine::PrefabScene(kStartUpPath, "StartUp"));
    engine.Scenes().Register(kGame, engine::PrefabScene(kGamePath, "Game"));
}

}  // namespace game
