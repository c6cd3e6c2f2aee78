// Resident memory of the windowed game through a long session: start-up, the daily
// bonus, then levels 1 to 15 played by their solutions with every screen between (win
// screen, rating, skin offer, room tutorial, Next), as tools/mixcheck plays them, in a 540x960 window
// with the accelerated renderer. The headless driver runs the frames; every fourth is
// drawn, so every picture shown is uploaded as a player's run would. Counters: rss_menu_mb
// at the level under the daily bonus, rss_mb after level 15's win screen, rss_peak_mb.
// One run takes a few minutes, so it is only registered with SNOUT_BENCH_WINDOWED_RUN=1
// (scripts/bench_report.py runs it once); it needs an X display.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/app/HeadlessDriver.h"
#include "engine/app/Main.h"
#include "engine/app/Window.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/EventBus.h"
#include "engine/core/Scene.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderBackend.h"
#include "game/crosspromo/CrossAdvStartup.h"
#include "game/flow/GameScenes.h"
#include "game/flow/GameTypes.h"
#include "game/services/AdSandboxConfig.h"
#include "game/services/ServiceSettings.h"

// Named, not anonymous: the benchmarks are built as one unit.
namespace windowedrun {

using namespace engine;

constexpr int kLevels = 15;
const std::string kMenus = "Game/Canvas/Menus/";

double RssMb() {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

std::string FileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The session, as tools/mixcheck/mixcheck.py writes it.
std::string Script() {
    std::string s = "{\"network\": \"on\"}\n{\"until\": \"LoadLevel\", \"timeout\": 20}\n{\"wait\": 1.5}\n";
    s += "{\"click\": \"" + kMenus + "DailyBonusMenu/Popup/ClaimBtn\"}\n{\"wait\": 1.5}\n";
    for (int n = 1; n <= kLevels; ++n) {
        if (n % 6 == 0) s += "{\"click\": \"Game/Canvas/Overlays/RateMenu/Popup/CloseBtn\"}\n{\"wait\": 1}\n";
        s += FileText(SNOUT_SOURCE_DIR "/assets/Levels/Level" + std::to_string(n) + ".solution.jsonl");
        if (!s.empty() && s.back() != '\n') s += '\n';
        s += "{\"wait\": 14}\n";
        // Level 6's win screen opens the room tutorial once (enough coins by then).
        if (n == 6) s += "{\"click\": \"" + kMenus + "TutorialDecorMenu/Popup/BackBtn\"}\n{\"wait\": 1}\n";
        if (n % 5 == 0) s += "{\"click\": \"" + kMenus + "TrySkinMenu/SkipBtn\"}\n{\"wait\": 1}\n";
        if (n < kLevels)
            s += "{\"click\": \"" + kMenus +
                 "WinMenu/Buttons/NextBtn\"}\n{\"until\": \"LoadLevel\", \"timeout\": 15}\n{\"wait\": 1.5}\n";
    }
    return s + "{\"wait\": 2}\n";
}

void BM_WindowedLevelsMemory(benchmark::State& state) {
    if (!SDL_getenv("DISPLAY")) {
        state.SkipWithError("no X display (scripts/bench.sh starts a virtual one)");
        return;
    }
    SDL_setenv("SDL_VIDEODRIVER", "x11", 1);
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "snout-bench-windowed";
    for (auto _ : state) {
        std::filesystem::remove_all(data);
        WindowSettings ws = DefaultWindowSettings();
        ws.vsync = false;
        std::string error;
        std::unique_ptr<Window> window = Window::Open(ws, &error);
        if (!window) {
            state.SkipWithError(error.c_str());
            return;
        }
        EngineSettings settings = DefaultEngineSettings();
        settings.virtualClock = true;
        auto engine = std::make_unique<Engine>(settings);
        AudioSettings audio = DefaultAudioSettings();
        audio.backend = AudioBackendKind::Null;
        AudioSystem::SetDefaultSettings(audio);
        Screen::SetSize(ws.width, ws.height);
        HeadlessDriver driver(*engine, 1.0f / 60.0f);
        if (!driver.LoadText(Script(), error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        AppOptions options = DefaultAppOptions();
        options.dataDir = data.string();
        options.assets = SNOUT_SOURCE_DIR "/assets";
        GameHooks hooks;
        hooks.registerTypes = [] { game::RegisterGameTypes(); };
        hooks.start = [](Engine& e, const AppOptions& o, std::string& err) {
            if (!game::ServiceSettings::LoadAndApply(o.settings, err)) return false;
            if (!game::AdSandboxConfig::LoadAndApply(game::ServiceSettings::DefaultFile(), err)) return false;
            game::GameScenes::Register(e);
            game::CrossAdvStartup::Startup();
            e.Scenes().LoadScene(game::GameScenes::kStartUp);
            return true;
        };
        if (!PrepareEngine(*engine, options, hooks, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        RenderSystem& rs = RenderSystem::Get();
        DrawList list;
        double menu = 0, peak = 0;
        long frame = 0, menuFrame = -1;
        // The menu: the first level under the daily bonus, just before it is claimed.
        engine->Events().Subscribe("LoadLevel", [&] {
            if (menuFrame < 0) menuFrame = frame + 84;
        });
        driver.SetAfterFrame([&] {
            window->PollEvents();
            if (++frame % 4 == 0) {
                Screen::SetSize(window->PixelWidth(), window->PixelHeight(), window->DpiScale());
                rs.BuildFrame(list, Screen::Width(), Screen::Height(), Screen::DpiScale());
                window->Backend().Draw(list, rs.ClearColor());
            }
            if (frame == menuFrame) menu = RssMb();
            if (frame % 60 == 0) peak = std::max(peak, RssMb());
        });
        const int status = driver.Run(error);
        if (status != 0) {
            state.SkipWithError(("the session failed: " + error).c_str());
            return;
        }
        state.counters["rss_menu_mb"] = menu;
        state.counters["rss_mb"] = RssMb();
        state.counters["rss_peak_mb"] = peak;
        engine.reset();
        window.reset();
    }
    std::filesystem::remove_all(data);
}

[[maybe_unused]] const bool kRegistered = [] {
    if (std::getenv("SNOUT_BENCH_WINDOWED_RUN"))
        benchmark::RegisterBenchmark("BM_WindowedLevelsMemory", BM_WindowedLevelsMemory)
            ->Iterations(1)
            ->Unit(benchmark::kSecond);
    return true;
}();

}  // namespace windowedrun
