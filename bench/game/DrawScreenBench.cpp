// What drawing the real screens costs: the game's main menu (still, after the title and
// the loading fill) and level 15 with its HUD, in a 540x960 window, once with the
// accelerated renderer (on a machine without a GPU: OpenGL in software) and once with
// SDL's software renderer shown straight through X. Each iteration is one frame: the
// engine's step, the frame built and drawn and presented. The time is the process's CPU
// time (a software OpenGL draws on threads of its own), so us_cpu_frame is what a frame
// costs the machine and us_cpu_draw its drawing alone; redrawn_pct is the share of the
// window the frame drew again (only what changed is redrawn). Needs an X display (scripts/bench.sh
// starts a virtual one); without one the benchmarks report an error and nothing else.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/Main.h"
#include "engine/app/Window.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderBackend.h"
#include "game/crosspromo/CrossAdvStartup.h"
#include "game/flow/GameScenes.h"
#include "game/flow/GameTypes.h"
#include "game/flow/LevelStartInGame.h"
#include "game/profile/UserConfig.h"
#include "game/services/AdSandboxConfig.h"
#include "game/services/GameServices.h"
#include "game/services/ServiceSettings.h"

// Named, not anonymous: the benchmarks are built as one unit.
namespace drawscreen {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;
enum Shown { kMainMenu = 0, kLevel15 = 1 };

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The game's own start hook, as app/main.cpp has it.
GameHooks Hooks() {
    GameHooks hooks;
    hooks.registerTypes = [] { game::RegisterGameTypes(); };
    hooks.start = [](Engine& engine, const AppOptions& options, std::string& error) {
        if (!game::ServiceSettings::LoadAndApply(options.settings, error)) return false;
        if (!game::AdSandboxConfig::LoadAndApply(game::ServiceSettings::DefaultFile(), error)) return false;
        game::GameScenes::Register(engine);
        game::CrossAdvStartup::Startup();
        if (options.level) {
            game::UserConfig::Instance().Init();
            if (!game::GameServices::Ensure(error)) return false;
            return game::StartLevelInGame(engine, *options.level, error);
        }
        engine.Scenes().LoadScene(game::GameScenes::kStartUp);
        return true;
    };
    return hooks;
}

void BM_DrawScreen(benchmark::State& state) {
    const auto shown = static_cast<Shown>(state.range(0));
    const bool software = state.range(1) != 0;
    if (!SDL_getenv("DISPLAY")) {
        state.SkipWithError("no X display (scripts/bench.sh starts a virtual one)");
        return;
    }
    SDL_setenv("SDL_VIDEODRIVER", "x11", 1);
    if (software) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    } else {
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    }
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "snout-bench-draw";
    std::filesystem::remove_all(data);
    {
        WindowSettings ws = DefaultWindowSettings();
        ws.width = 540;
        ws.height = 960;
        ws.vsync = false;  // the frame's cost, not the display's pace
        ws.renderer = software ? RendererMode::Software : RendererMode::Accelerated;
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
        AppOptions options = DefaultAppOptions();
        options.dataDir = data.string();
        options.assets = SNOUT_SOURCE_DIR "/assets";
        if (shown == kLevel15) options.level = 15;
        if (!PrepareEngine(*engine, options, Hooks(), error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        DrawList list;
        auto draw = [&] { window->DrawFrame(list); };
        // To the still menu (the title, the loading fill, the daily bonus) or the level
        // settled, drawing as the game does so every picture is uploaded.
        const int warm = shown == kMainMenu ? 14 * 60 : 3 * 60;
        for (int i = 0; i < warm; ++i) {
            window->PollEvents();
            engine->Step(kFrame);
            draw();
        }
        double drawSeconds = 0, redrawn = 0;
        const double pixels = double(window->PixelWidth()) * double(window->PixelHeight());
        for (auto _ : state) {
            window->PollEvents();
            const double t0 = CpuSeconds();
            engine->Step(kFrame);
            const double t1 = CpuSeconds();
            draw();
            const double t2 = CpuSeconds();
            drawSeconds += t2 - t1;
            state.SetIterationTime(t2 - t0);
            for (const ClipRect& r : window->Backend().Damage()) redrawn += double(r.w) * double(r.h) / pixels;
        }
        state.counters["us_cpu_draw"] = drawSeconds / double(state.iterations()) * 1e6;
        state.counters["draw_calls"] = window->Backend().Stats().drawCalls;
        // The share of the window drawn again a frame (100: every pixel, every frame).
        state.counters["redrawn_pct"] = redrawn / double(state.iterations()) * 100.0;
        engine.reset();
        window.reset();
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_DrawScreen)
    ->ArgNames({"screen", "software"})
    ->Args({kMainMenu, 0})
    ->Args({kMainMenu, 1})
    ->Args({kLevel15, 0})
    ->Args({kLevel15, 1})
    ->UseManualTime()
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);

}  // namespace drawscreen
