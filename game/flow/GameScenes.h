#pragma once
// The game's two scenes: the start-up screen (index 0) and the game (index 1).
namespace engine {
class Engine;
}

namespace game {

struct GameScenes {
    static constexpr int kStartUp = 0;
    static constexpr int kGame = 1;
    static constexpr const char* kStartUpPath = "Scenes/StartUp";
    static constexpr const char* kGamePath = "Scenes/Game";

    // Registers both scenes and the platform's network check.
    static void Register(engine::Engine& engine);
};

}  // namespace game
