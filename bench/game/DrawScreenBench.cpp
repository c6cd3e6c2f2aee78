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

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

#include "BenchDataDir.h"
#include "engine/app/HeadlessDriver.h"
#include "engine/app/Main.h"
#include "engine/app/Window.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/EventBus.h"
#include "engine/core/Scene.h"
#include "engine/platform/ChildProcess.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RendererMode.h"
#include "engine/render/RendererProbe.h"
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

// What the game's first launch learns of OpenGL, asked once a process the way it asks:
// the game's own program in its probe mode. Null when it could not say.
const std::optional<bool>& SoftwareRasteriserHere() {
    static const std::optional<bool> answer = []() -> std::optional<bool> {
        ChildProcess::Settings probe;
        probe.command = {SNOUT_EXE, kRendererProbeOption};
        probe.environment.emplace_back("SDL_VIDEODRIVER", "x11");
        std::string why;
        std::unique_ptr<ChildProcess> child = ChildProcess::Start(probe, &why);
        std::optional<ChildProcess::Result> result;
        while (child && !(result = child->Poll())) SDL_Delay(5);
        const RendererProbeAnswer a = result ? ParseRendererProbeAnswer(*result) : RendererProbeAnswer{};
        if (a.kind == RendererProbeAnswer::Kind::Failed) {
            std::fprintf(stderr, "bench_game: OpenGL not asked (%s)\n", child ? a.reason.c_str() : why.c_str());
            return std::nullopt;
        }
        return a.kind == RendererProbeAnswer::Kind::Software;
    }();
    return answer;
}

// The game booted in a 540x960 window with the renderer asked for, as the program starts
// it (level 15 in the game, with its HUD, or the start-up scene).
struct Booted {
    std::unique_ptr<Window> window;
    std::unique_ptr<Engine> engine;
    ~Booted() {
        engine.reset();
        window.reset();
    }
};

bool Boot(Booted& booted, bool software, bool level15, const std::filesystem::path& data, std::string& error) {
    if (!SDL_getenv("DISPLAY")) {
        error = "no X display (scripts/bench.sh starts a virtual one)";
        return false;
    }
    SDL_setenv("SDL_VIDEODRIVER", "x11", 1);
    if (software) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    } else {
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    }
    std::filesystem::remove_all(data);
    WindowSettings ws = DefaultWindowSettings();
    ws.width = 540;
    ws.height = 960;
    ws.vsync = false;  // the frame's cost, not the display's pace
    ws.renderer = software ? RendererMode::Software : RendererMode::Accelerated;
    // As a player's later launches make it: with what an earlier one learnt of OpenGL
    // remembered where the game keeps it, so the renderer is set up as theirs is.
    ws.rendererCache = data / "cache" / "renderer.txt";
    if (!software && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        if (const std::optional<bool>& cpu = SoftwareRasteriserHere())
            RendererProbeCache{ws.rendererCache}.Write(RendererProbeKey(SDL_GetCurrentVideoDriver()), *cpu);
    }
    booted.window = Window::Open(ws, &error);
    if (!booted.window) return false;
    EngineSettings settings = DefaultEngineSettings();
    settings.virtualClock = true;
    booted.engine = std::make_unique<Engine>(settings);
    AudioSettings audio = DefaultAudioSettings();
    audio.backend = AudioBackendKind::Null;
    AudioSystem::SetDefaultSettings(audio);
    AppOptions options = DefaultAppOptions();
    options.dataDir = data.string();
    options.assets = SNOUT_SOURCE_DIR "/assets";
    if (level15) options.level = 15;
    return PrepareEngine(*booted.engine, options, Hooks(), error);
}

void BM_DrawScreen(benchmark::State& state) {
    const auto shown = static_cast<Shown>(state.range(0));
    const bool software = state.range(1) != 0;
    const std::filesystem::path data = bench::BenchDataDir("draw");
    {
        Booted booted;
        std::string error;
        if (!Boot(booted, software, shown == kLevel15, data, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        Window* window = booted.window.get();
        Engine* engine = booted.engine.get();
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
        // Under callgrind (--collect-atstart=no) only the timed frames are counted.
        CALLGRIND_TOGGLE_COLLECT;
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
        CALLGRIND_TOGGLE_COLLECT;
        state.counters["us_cpu_draw"] = drawSeconds / double(state.iterations()) * 1e6;
        state.counters["draw_calls"] = window->Backend().Stats().drawCalls;
        // The share of the window drawn again a frame (100: every pixel, every frame).
        state.counters["redrawn_pct"] = redrawn / double(state.iterations()) * 100.0;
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

// The still main menu drawn whole every frame (a screen change, a popup fading in): its
// wall time must stay well inside a 60 Hz frame however the renderer shares out its work
// (us_wall_draw; us_cpu_draw is what it costs the machine). The iteration time is wall time.
void BM_DrawWholeWindow(benchmark::State& state) {
    const bool software = state.range(0) != 0;
    const std::filesystem::path data = bench::BenchDataDir("draw-whole");
    {
        Booted booted;
        std::string error;
        if (!Boot(booted, software, false, data, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        Window* window = booted.window.get();
        Engine* engine = booted.engine.get();
        DrawList list;
        for (int i = 0; i < 14 * 60; ++i) {
            window->PollEvents();
            engine->Step(kFrame);
            window->DrawFrame(list);
        }
        double cpu = 0;
        for (auto _ : state) {
            window->PollEvents();
            window->Backend().Invalidate();
            const auto w0 = std::chrono::steady_clock::now();
            const double c0 = CpuSeconds();
            window->DrawFrame(list);
            cpu += CpuSeconds() - c0;
            state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - w0).count());
        }
        state.counters["us_cpu_draw"] = cpu / double(state.iterations()) * 1e6;
        state.counters["draw_calls"] = window->Backend().Stats().drawCalls;
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_DrawWholeWindow)
    ->ArgNames({"software"})
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(120)
    ->Unit(benchmark::kMicrosecond);

// Level 15 in the game, played by its recorded solution through the headless driver
// while the window draws every frame: what a playing screen costs, to set beside the
// still ones above. Only the played frames count, from the solution's first step to the
// frame that ends the game (the win screen after it is a screen of its own). The
// counters are those of BM_DrawScreen; frames is how many were played.
void BM_DrawPlayedLevel(benchmark::State& state) {
    const bool software = state.range(0) != 0;
    const std::filesystem::path data = bench::BenchDataDir("draw-played");
    std::ifstream in(SNOUT_SOURCE_DIR "/assets/Levels/Level15.solution.jsonl");
    std::stringstream solution;
    solution << in.rdbuf();
    // As a player's session does: the level's first moments, then the solution.
    constexpr int kSettleFrames = 90;
    const std::string script =
        "{\"wait\": " + std::to_string(kSettleFrames * kFrame) + "}\n" + solution.str() + "\n{\"wait\": 0.5}\n";
    double cpu = 0, drawSeconds = 0, redrawn = 0, frames = 0, calls = 0;
    for (auto _ : state) {
        Booted booted;
        std::string error;
        if (!Boot(booted, software, true, data, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        Window* window = booted.window.get();
        Engine* engine = booted.engine.get();
        HeadlessDriver driver(*engine, kFrame);
        if (!driver.LoadText(script, error, "level 15 solution")) {
            state.SkipWithError(error.c_str());
            return;
        }
        bool ended = false, won = false;
        engine->Events().Subscribe("EndGame", [&] {
            ended = true;
            won = won || engine->Events().GetBool("EndGame");
        });
        DrawList list;
        const double pixels = double(window->PixelWidth()) * double(window->PixelHeight());
        int frame = 0;
        double last = CpuSeconds(), played = 0, playedCpu = 0, playedDraw = 0, playedRedrawn = 0;
        bool counting = false;
        driver.SetAfterFrame([&] {
            window->PollEvents();
            const double t1 = CpuSeconds();
            window->DrawFrame(list);
            const double t2 = CpuSeconds();
            // The frame that ends the game is the last one counted.
            if (counting) {
                played += 1;
                playedCpu += t2 - last;
                playedDraw += t2 - t1;
                for (const ClipRect& r : window->Backend().Damage())
                    playedRedrawn += double(r.w) * double(r.h) / pixels;
            }
            const bool was = counting;
            counting = ++frame >= kSettleFrames && !ended;
            // Under callgrind (--collect-atstart=no) only the counted frames are.
            if (counting != was) CALLGRIND_TOGGLE_COLLECT;
            last = CpuSeconds();
        });
        if (driver.Run(error) != 0 || !won || played == 0) {
            state.SkipWithError(("level 15 not won by its solution in the window: " + error).c_str());
            return;
        }
        state.SetIterationTime(playedCpu);
        cpu += playedCpu;
        drawSeconds += playedDraw;
        redrawn += playedRedrawn;
        frames += played;
        calls = double(window->Backend().Stats().drawCalls);
    }
    std::filesystem::remove_all(data);
    state.counters["us_cpu_frame"] = cpu / frames * 1e6;
    state.counters["us_cpu_draw"] = drawSeconds / frames * 1e6;
    state.counters["draw_calls"] = calls;
    state.counters["redrawn_pct"] = redrawn / frames * 100.0;
    state.counters["frames"] = frames / double(state.iterations());
}
BENCHMARK(BM_DrawPlayedLevel)
    ->ArgNames({"software"})
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMicrosecond);

}  // namespace drawscreen
