#pragma once
// Opens a level without menus, for the headless driver, tools and replays:
// `snoutline --headless --level N`. The game manager (created when absent, with a main
// camera when the scene has none, and the "Wall", "Character" and "Bomb" layers when no
// layer mask was authored) loads it exactly as the play button would.
#include <string>

namespace engine {
class Engine;
}

namespace game {

// Level number N (1-based) through the level map: the profile's current level becomes
// N and GameManager::LoadLevel spawns the template the map names. False with a reason
// when N is outside the map or its template is missing.
bool StartLevelDirect(engine::Engine& engine, int level, std::string& error);

// Template number N ("Levels/Level" + N) without the level map; the game manager owns
// it as the current level. False with a reason when the template is missing.
bool StartTemplateDirect(engine::Engine& engine, int templateNumber, std::string& error);

}  // namespace game
