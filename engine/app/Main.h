#pragma once
// The snoutline command line: the windowed game, or the headless driver.
#include <functional>
#include <string>
#include <vector>

#include "engine/app/AppOptions.h"

namespace engine {

class Engine;

// What the game adds to a run: its types, its scenes, how to open a level directly.
struct GameHooks {
    std::function<void()> registerTypes;
    // After the engine exists and before the first frame: register and load scenes.
    std::function<bool(Engine&, const AppOptions&, std::string& error)> start;
    // Windowed --record: the game event that starts a level. The recording starts over
    // on it, so the file holds the input of the level being played. Empty: the whole run.
    std::string levelStartEvent;
    // The game event that ends a level (won or lost): the recording of that level is
    // kept as it is; the next level start writes the next file.
    std::string levelEndEvent;
};

// Parses the command line into `out`. Returns false with a message naming the bad
// argument; `help` is set for --help.
bool ParseCommandLine(const std::vector<std::string>& args, AppOptions& out, bool& help, std::string& error);
std::string Usage();

// Everything both kinds of run share: engine types registered, event log opened.
bool PrepareEngine(Engine& engine, const AppOptions& options, const GameHooks& hooks, std::string& error);

int RunHeadless(const AppOptions& options, const GameHooks& hooks);
// Implemented with the window; returns the process exit status.
int RunWindowed(const AppOptions& options, const GameHooks& hooks);

int RunMain(int argc, char** argv, const GameHooks& hooks);

}  // namespace engine
