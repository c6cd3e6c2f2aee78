// The whole game's frame: the game booted as `snoutline --headless --level N` boots it
// (the start-up flow, the game scene, its canvas, HUD and menus, the services), playing
// level N by its recorded solution. Each iteration starts a fresh engine on a fresh data
// folder (not timed) and times every frame of the solution. The level benchmark beside it
// starts the level alone, without the game's interface; this one holds what a player's
// frame costs. Counters as there: us_per_frame the median frame, allocs_median and
// allocs_mean heap allocations a frame, us_playing and allocs_playing the medians up to
// the frame that ends the game, us_after and allocs_after the medians of the frames from
// the 140th after it (the win screen open, its confetti falling).
//
// Under callgrind (`valgrind --tool=callgrind --collect-atstart=no`) only the played
// frames from the second on are collected; with SNOUT_BENCH_COLLECT=after:N the frames
// from the Nth after the one that ends the game.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchDataDir.h"
#include "FrameRecorder.h"
#include "engine/app/AppOptions.h"
#include "engine/app/HeadlessDriver.h"
#include "engine/app/Main.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/EventBus.h"
#include "engine/render/Screen.h"
#include "engine/video/FfmpegVideoBackend.h"
#include "game/core/EventVariables.h"
#include "game/flow/GameRunStart.h"
#include "game/flow/GameTypes.h"
#include "sdk/ads/AdSteps.h"
#include "sdk/messaging/MessagingSteps.h"

namespace gameframe {
namespace {

using namespace engine;

// The win screen's frames measured from this one after the win: the popup is open and
// its loading is over.
constexpr int kSteadyAfterWin = 140;

struct Played {
    bool won = false;
    std::string error;
    std::vector<double> frameSeconds, frameAllocations;
    size_t playingFrames = 0;  // frames up to and including the one that ended the game
};

// The same hooks as the program's own main().
GameHooks ProgramHooks() {
    GameHooks hooks;
    hooks.levelStartEvent = game::EventVariables::LoadLevel;
    hooks.levelEndEvent = game::EventVariables::EndGame;
    hooks.registerTypes = [] { game::RegisterGameTypes(); };
    hooks.start = [](Engine& engine, const AppOptions& options, std::string& error) {
        return game::StartGameRun(engine, options.settings, options.level, error);
    };
    return hooks;
}

Played Play(int number) {
    Played out;
    sdk::InstallAdSteps();
    sdk::InstallMessagingSteps();
    const std::filesystem::path data = bench::BenchDataDir("gameframe");
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);

    AppOptions options = DefaultAppOptions();
    options.headless = true;
    options.level = number;
    options.script = SNOUT_SOURCE_DIR "/assets/Levels/Level" + std::to_string(number) + ".solution.jsonl";
    options.assets = SNOUT_SOURCE_DIR "/assets";
    options.dataDir = data.string();
    {
        // As the headless run sets the engine up.
        EngineSettings settings = DefaultEngineSettings();
        settings.seed = options.seed;
        settings.virtualClock = true;
        Engine engine(settings);
        AudioSettings audio = DefaultAudioSettings();
        audio.backend = AudioBackendKind::Null;
        AudioSystem::SetDefaultSettings(audio);
        Video::Use(std::make_shared<NullVideoBackend>());
        Screen::SetSize(options.width, options.height);
        HeadlessDriver driver(engine, options.frameTime);
        if (!driver.LoadFile(options.script, out.error)) return out;
        if (!PrepareEngine(engine, options, ProgramHooks(), out.error)) return out;
        bool ended = false;
        engine.Events().Subscribe(game::EventVariables::EndGame, [&] {
            ended = true;
            if (!out.won) out.won = engine.Events().GetBool(game::EventVariables::EndGame);
        });
        bench::FrameRecorder frames(2);  // the played frames from the third on
        driver.SetAfterFrame([&] { frames.AfterFrame(ended); });
        std::string error;
        if (driver.Run(error) != 0) out.error = error.empty() ? "the driver failed" : error;
        frames.Finish();
        out.frameSeconds = std::move(frames.frameSeconds);
        out.frameAllocations = std::move(frames.frameAllocations);
        out.playingFrames = frames.playingFrames;
    }
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    return out;
}

void BM_GameFrame(benchmark::State& state) {
    const int number = static_cast<int>(state.range(0));
    std::vector<double> all, allocations, playing, playingAllocations, after, afterAllocations;
    for (auto _ : state) {
        Played p = Play(number);
        if (!p.error.empty() || !p.won) {
            state.SkipWithError(("level " + std::to_string(number) + " not won by its solution: " + p.error).c_str());
            return;
        }
        double total = 0;
        for (double s : p.frameSeconds) total += s;
        state.SetIterationTime(total);
        all.insert(all.end(), p.frameSeconds.begin(), p.frameSeconds.end());
        allocations.insert(allocations.end(), p.frameAllocations.begin(), p.frameAllocations.end());
        const size_t played = std::min(p.playingFrames + 1, p.frameSeconds.size());
        // The first frame loads the game scene and the level: not a steady one.
        const auto from = static_cast<std::ptrdiff_t>(std::min<size_t>(1, played));
        const auto to = static_cast<std::ptrdiff_t>(played);
        playing.insert(playing.end(), p.frameSeconds.begin() + from, p.frameSeconds.begin() + to);
        playingAllocations.insert(playingAllocations.end(), p.frameAllocations.begin() + from,
                                  p.frameAllocations.begin() + to);
        const auto steady = static_cast<std::ptrdiff_t>(std::min(played + kSteadyAfterWin, p.frameSeconds.size()));
        after.insert(after.end(), p.frameSeconds.begin() + steady, p.frameSeconds.end());
        afterAllocations.insert(afterAllocations.end(), p.frameAllocations.begin() + steady, p.frameAllocations.end());
    }
    const auto perIteration = [&](size_t n) {
        return static_cast<double>(n) / static_cast<double>(state.iterations());
    };
    state.counters["us_per_frame"] = bench::Quantile(all, 0.5) * 1e6;
    state.counters["allocs_median"] = bench::Quantile(allocations, 0.5);
    state.counters["allocs_mean"] = bench::Mean(allocations);
    state.counters["us_playing"] = bench::Quantile(playing, 0.5) * 1e6;
    state.counters["allocs_playing"] = bench::Quantile(playingAllocations, 0.5);
    state.counters["allocs_playing_mean"] = bench::Mean(playingAllocations);
    state.counters["us_after"] = bench::Quantile(after, 0.5) * 1e6;
    state.counters["allocs_after"] = bench::Quantile(afterAllocations, 0.5);
    state.counters["allocs_after_mean"] = bench::Mean(afterAllocations);
    state.counters["frames"] = perIteration(all.size());
    state.counters["frames_playing"] = perIteration(playing.size());
    state.counters["frames_after"] = perIteration(after.size());
}
}  // namespace

BENCHMARK(BM_GameFrame)->Arg(15)->Arg(1)->UseManualTime()->Iterations(5)->Unit(benchmark::kMicrosecond);

}  // namespace gameframe
