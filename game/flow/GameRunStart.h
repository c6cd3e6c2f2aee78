#pragma once
// The start of a run of the game, after the engine is prepared: service settings, the
// ad sandbox, the scenes, the cross-promotion fetch, then either the start-up scene or
// (`snoutline --level N`) level N straight away inside the game scene. The program and
// the tools that must play a level exactly as the program does (the solver) share it.
#include <optional>
#include <string>

namespace engine {
class Engine;
}

namespace game {

// `settings`: the service settings file (--settings), empty for the shipped one.
// False with a reason when the settings are unusable or the level cannot start.
bool StartGameRun(engine::Engine& engine, const std::string& settings, std::optional<int> level, std::string& error);

}  // namespace game
