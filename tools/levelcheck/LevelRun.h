#pragma once
// One level template played in this process: the template is loaded and checked, then
// an input script of the headless driver is played on it and the first end of the game
// is recorded with its cause. The checker runs each script in a child process of its
// own, so every run starts from a fresh engine and a crash names its script.
#include <string>
#include <vector>

namespace levelcheck {

struct Problem {
    std::string file;    // "Levels/Level7.json"
    std::string object;  // "Level7/Switch1", or empty for the file as a whole
    std::string what;
};

struct RunResult {
    bool loaded = false;
    bool ended = false;    // "EndGame" was emitted
    bool won = false;      // its first value
    double endTime = 0;    // game seconds when it was emitted
    std::string cause;     // of a loss: spike, saw, laser, poison, enemy, anvil, character, unknown
    int driverStatus = 0;  // the driver's exit status
    std::string driverError;
    std::vector<Problem> problems;  // from the template checks
};

struct RunOptions {
    std::string assets;      // resource root
    int templateNumber = 0;  // "Levels/Level" + number
    std::string script;      // driver script; empty: checks only
    bool checks = true;      // run the template checks before playing
    int width = 540, height = 960;
};

RunResult RunLevel(const RunOptions& options);

// The whole game from its start-up screen, for a player who has won the last level: the
// main menu's play button must show the "no more levels" notice and start no level.
// Whatever is wrong comes back in `problems`.
RunResult RunPastLastLevel(const std::string& assets);

// The result as one line for the parent process, and back.
std::string Encode(const RunResult& r);
bool Decode(const std::string& text, RunResult& r);

}  // namespace levelcheck
