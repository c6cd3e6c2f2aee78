#pragma once
// What the command line asked for; shared by the windowed and the headless run.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/render/RendererMode.h"

namespace engine {

struct AppOptions {
    bool headless = false;
    std::string script;                    // headless: the input script (JSON lines)
    std::string eventLog;                  // where to write the event log; empty: none
    std::string dataDir;                   // profile, caches and logs; empty: the user's data folder
    std::string settings;                  // service settings file; empty: the default
    std::string assets;                    // resource root; empty: assets/ next to the executable
    std::string record;                    // windowed: save the input of the current level as a script
    std::optional<RendererMode> renderer;  // windowed: --renderer; unset: SNOUT_RENDERER, else auto
    bool probeRenderer = false;            // internal: the renderer probe mode (RendererProbe.h)
    bool audio = false;                    // headless: sound on the device, frames paced by the clock
    std::optional<int> level;              // load this level directly
    std::optional<int64_t> now;            // --now: local time the game starts at (WallClock seconds)
    uint64_t seed = 1;
    int width = 540;
    int height = 960;
    float frameTime = 1.0f / 60.0f;  // headless fixed frame time
};

inline AppOptions DefaultAppOptions() { return {}; }

}  // namespace engine
