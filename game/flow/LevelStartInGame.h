#pragma once
// `snoutline --level N`: the game scene opened straight on level N, skipping the
// start-up screen, the main menu and the daily bonus, and then running the game's own
// level flow: HUD, background, win or lose screen, and on to the next level only when
// the player goes on.
#include <string>

namespace engine {
class Engine;
}

namespace game {

// False with a reason when N is outside the level map or its template is missing.
bool StartLevelInGame(engine::Engine& engine, int level, std::string& error);

}  // namespace game
