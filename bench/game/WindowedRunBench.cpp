// Resident memory of the windowed game through a long session: start-up, the daily
// bonus, then levels 1 to 15 played by their solutions with every screen between (win
// screen, rating, skin offer, room tutorial, Next), as tools/mixcheck plays them, in a 540x960 window
// with the accelerated renderer. The headless driver runs the frames; every fourth is
// drawn, so every picture shown is uploaded as a player's run would. Counters: rss_menu_mb
// at the level under the daily bonus, rss_mb after level 15's win screen, rss_peak_mb.
// rss_per_level_mb is the growth from level 2's start to the last level's, per level;
// rss_late_per_level_mb the same over the run's second half (past the first showing of
// each screen and skin, a run that holds flat grows nothing there).
// SNOUT_BENCH_LEVELS sets how many levels (15 by default, up to 50); with
// SNOUT_BENCH_LEVEL_LOG set to a file, one line a level start is written there: resident
// and anonymous memory and what the live textures hold.
// One run takes a few minutes, so it is only registered with SNOUT_BENCH_WINDOWED_RUN=1
// (scripts/bench_report.py runs it once); it needs an X display.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "BenchDataDir.h"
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
#include "engine/render/Texture.h"
#include "game/crosspromo/CrossAdvStartup.h"
#include "game/flow/GameScenes.h"
#include "game/flow/GameTypes.h"
#include "game/services/AdSandboxConfig.h"
#include "game/services/ServiceSettings.h"

// Named, not anonymous: the benchmarks are built as one unit.
namespace windowedrun {

using namespace engine;

int Levels() {
    const char* v = std::getenv("SNOUT_BENCH_LEVELS");
    const int n = v ? std::atoi(v) : 15;
    return n >= 2 && n <= 50 ? n : 15;
}
const std::string kMenus = "Game/Canvas/Menus/";

double StatusMb(const char* key) {
    std::ifstream in("/proc/self/status");
    const size_t len = std::strlen(key);
    for (std::string line; std::getline(in, line);)
        if (line.compare(0, len, key) == 0) return std::atof(line.c_str() + len) / 1024.0;
    return 0;
}

double RssMb() { return StatusMb("VmRSS:"); }

std::string FileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The session, as tools/mixcheck/mixcheck.py writes it.
std::string Script(int levels) {
    std::string s = "{\"network\": \"on\"}\n{\"until\": \"LoadLevel\", \"timeout\": 20}\n{\"wait\": 1.5}\n";
    s += "{\"click\": \"" + kMenus + "DailyBonusMenu/Popup/ClaimBtn\"}\n{\"wait\": 1.5}\n";
    for (int n = 1; n <= levels; ++n) {
        if (n % 6 == 0) s += "{\"click\": \"Game/Canvas/Overlays/RateMenu/Popup/CloseBtn\"}\n{\"wait\": 1}\n";
        s += FileText(SNOUT_SOURCE_DIR "/assets/Levels/Level" + std::to_string(n) + ".solution.jsonl");
        if (!s.empty() && s.back() != '\n') s += '\n';
        s += "{\"wait\": 14}\n";
        // Level 6's win screen opens the room tutorial once (enough coins by then).
        if (n == 6) s += "{\"click\": \"" + kMenus + "TutorialDecorMenu/Popup/BackBtn\"}\n{\"wait\": 1}\n";
        if (n % 5 == 0) s += "{\"click\": \"" + kMenus + "TrySkinMenu/SkipBtn\"}\n{\"wait\": 1}\n";
        if (n < levels)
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
    const std::filesystem::path data = bench::BenchDataDir("windowed");
    for (auto _ : state) {
        std::filesystem::remove_all(data);
        WindowSettings ws = DefaultWindowSettings();
        ws.vsync = false;
        // The renderer a player's later launches get: the default's answer as a first
        // launch remembered it (asking OpenGL here would keep its driver loaded).
        if (const char* cache = std::getenv("SNOUT_BENCH_RENDERER_CACHE")) ws.rendererCache = cache;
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
        const int levels = Levels();
        if (!driver.LoadText(Script(levels), error)) {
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
        DrawList list;
        double menu = 0, peak = 0, second = 0, half = 0, last = 0;
        long frame = 0, menuFrame = -1, sampleFrame = -1;
        int level = 0;
        const char* logPath = std::getenv("SNOUT_BENCH_LEVEL_LOG");
        std::ofstream log;
        if (logPath) log.open(logPath);
        // The menu: the first level under the daily bonus, just before it is claimed.
        // Each level is sampled the same 84 frames after it loads.
        engine->Events().Subscribe("LoadLevel", [&] {
            if (menuFrame < 0) menuFrame = frame + 84;
            sampleFrame = frame + 84;
        });
        auto sample = [&] {
            ++level;
            const double rss = RssMb();
            if (level == 2) second = rss;
            if (level == (levels + 1) / 2) half = rss;
            last = rss;
            if (!log.is_open()) return;
            const Texture::Totals t = Texture::LiveTotals();
            log << "level " << level << " rss_mb " << rss << " anon_mb " << StatusMb("RssAnon:") << " textures "
                << t.live << " with_pixels " << t.withPixels << " pixel_mb " << double(t.pixelBytes) / 1048576.0
                << " uploads " << t.uploads << " upload_mb " << double(t.uploadBytes) / 1048576.0 << std::endl;
        };
        driver.SetAfterFrame([&] {
            window->PollEvents();
            if (++frame % 4 == 0) window->DrawFrame(list);
            if (frame == menuFrame) menu = RssMb();
            if (frame == sampleFrame) sample();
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
        state.counters["rss_per_level_mb"] = level > 2 ? (last - second) / (level - 2) : 0;
        state.counters["rss_late_per_level_mb"] = level > 3 ? (last - half) / (level - (levels + 1) / 2) : 0;
        state.counters["levels"] = levels;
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
