// A real level played by its recorded solution, headless as the driver plays it, beside
// a bare Box2D world holding a copy of the same bodies and fixtures. Each iteration of
// the level benchmark loads the level in a fresh engine (not timed) and times every
// frame of the solution; the counter us_per_frame is the median frame, us_p99 the 99th
// percentile (the first frame and the end of the game are far slower than the rest);
// allocs_median and allocs_mean count heap allocations a frame. us_playing and
// allocs_playing are the medians of the frames while the level is played (up to the frame
// that ends the game); after it the win screen opens and plays its animations, which the
// rest of a solution's frames (its closing wait) measure.
//
// Under callgrind (`valgrind --tool=callgrind --collect-atstart=no`) only the played
// frames from the second on are collected, the benchmark's own bookkeeping left out:
// instruction counts of a steady frame, stable where wall times are not. With
// SNOUT_BENCH_COLLECT=after:N in the environment, the frames from the Nth after the one
// that ends the game are collected instead (the win screen's, past its loading).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "FrameRecorder.h"
#include "engine/app/HeadlessDriver.h"
#include "engine/app/RenderSteps.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/EventBus.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Screen.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameTypes.h"
#include "game/flow/StartLevelDirect.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

struct Played {
    bool loaded = false, won = false;
    std::string error;
    std::vector<double> frameSeconds;
    std::vector<double> frameAllocations;
    size_t playingFrames = 0;  // frames up to and including the one that ended the game
    int objects = 0, bodies = 0, colliders = 0;
    std::unique_ptr<b2World> bare;  // copied after the first frame when asked
};

std::unique_ptr<b2World> CopyWorld(b2World& from) {
    auto to = std::make_unique<b2World>(from.GetGravity());
    to->SetAllowSleeping(from.GetAllowSleeping());
    to->SetContinuousPhysics(from.GetContinuousPhysics());
    for (b2Body* b = from.GetBodyList(); b; b = b->GetNext()) {
        b2BodyDef def;
        def.type = b->GetType();
        def.position = b->GetPosition();
        def.angle = b->GetAngle();
        def.linearVelocity = b->GetLinearVelocity();
        def.angularVelocity = b->GetAngularVelocity();
        def.linearDamping = b->GetLinearDamping();
        def.angularDamping = b->GetAngularDamping();
        def.gravityScale = b->GetGravityScale();
        def.fixedRotation = b->IsFixedRotation();
        def.bullet = b->IsBullet();
        def.awake = b->IsAwake();
        def.enabled = b->IsEnabled();
        b2Body* copy = to->CreateBody(&def);
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            b2FixtureDef fd;
            fd.shape = f->GetShape();
            fd.density = f->GetDensity();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.isSensor = f->IsSensor();
            fd.filter = f->GetFilterData();
            copy->CreateFixture(&fd);
        }
    }
    return to;
}

// Plays template `number` by its solution in a fresh engine, as the level checker does.
Played Play(int number, bool copyWorld) {
    Played out;
    EngineSettings settings = DefaultEngineSettings();
    settings.virtualClock = true;
    Engine engine(settings);
    AudioSettings audio = DefaultAudioSettings();
    audio.backend = AudioBackendKind::Null;
    AudioSystem::SetDefaultSettings(audio);
    Screen::SetSize(540, 960);
    game::RegisterGameTypes();
    InstallRenderSteps();
    Resources::SetRoot(SNOUT_SOURCE_DIR "/assets");
    Physics2D::LoadSettings((Resources::Root() / "ProjectSettings" / "Physics.json").string());
    Preferences::Use(nullptr);
    HeadlessDriver driver(engine, kFrame);
    const std::string script = SNOUT_SOURCE_DIR "/assets/Levels/Level" + std::to_string(number) + ".solution.jsonl";
    if (!driver.LoadFile(script, out.error)) return out;
    if (!game::StartTemplateDirect(engine, number, out.error)) return out;
    out.loaded = true;
    bool ended = false;
    engine.Events().Subscribe("EndGame", [&] {
        ended = true;
        if (!out.won) out.won = engine.Events().GetBool("EndGame");
    });
    if (GameObject* level = game::GameManager::Instance()->currentLevel.Get())
        out.objects = static_cast<int>(level->GetComponentsInChildren<Transform>(true).size());
    bench::FrameRecorder frames(1);  // the played frames from the second on
    driver.SetAfterFrame([&] {
        frames.AfterFrame(ended, [&] {
            if (copyWorld && !out.bare) {
                PhysicsWorld& world = PhysicsWorld::Get();
                out.colliders = world.ColliderCount();
                out.bare = CopyWorld(detail::Box2DWorld(world));
                out.bodies = out.bare->GetBodyCount();
            }
        });
    });
    std::string error;
    if (driver.Run(error) != 0) out.error = error.empty() ? "the driver failed" : error;
    frames.Finish();
    out.frameSeconds = std::move(frames.frameSeconds);
    out.frameAllocations = std::move(frames.frameAllocations);
    out.playingFrames = frames.playingFrames;
    return out;
}

void BM_LevelFrame(benchmark::State& state) {
    const int number = static_cast<int>(state.range(0));
    std::vector<double> all, allocations, playing, playingAllocations;
    int objects = 0;
    for (auto _ : state) {
        Played p = Play(number, false);
        if (!p.loaded || !p.error.empty() || !p.won) {
            state.SkipWithError(("level " + std::to_string(number) + " not won by its solution: " + p.error).c_str());
            return;
        }
        double total = 0;
        for (double s : p.frameSeconds) total += s;
        state.SetIterationTime(total);
        all.insert(all.end(), p.frameSeconds.begin(), p.frameSeconds.end());
        allocations.insert(allocations.end(), p.frameAllocations.begin(), p.frameAllocations.end());
        // The frame that ends the game is the last one played.
        const auto played = static_cast<std::ptrdiff_t>(std::min(p.playingFrames + 1, p.frameSeconds.size()));
        playing.insert(playing.end(), p.frameSeconds.begin(), p.frameSeconds.begin() + played);
        playingAllocations.insert(playingAllocations.end(), p.frameAllocations.begin(),
                                  p.frameAllocations.begin() + played);
        objects = p.objects;
    }
    state.counters["us_per_frame"] = bench::Quantile(all, 0.5) * 1e6;
    state.counters["us_p99"] = bench::Quantile(all, 0.99) * 1e6;
    state.counters["allocs_median"] = bench::Quantile(allocations, 0.5);
    state.counters["us_playing"] = bench::Quantile(playing, 0.5) * 1e6;
    state.counters["allocs_playing"] = bench::Quantile(playingAllocations, 0.5);
    state.counters["frames_playing"] = static_cast<double>(playing.size()) / static_cast<double>(state.iterations());
    state.counters["allocs_mean"] = bench::Mean(allocations);
    state.counters["frames"] = static_cast<double>(all.size()) / static_cast<double>(state.iterations());
    state.counters["objects"] = objects;
}
BENCHMARK(BM_LevelFrame)->Arg(1)->Arg(15)->UseManualTime()->Iterations(5)->Unit(benchmark::kMicrosecond);

// One step of the copy, at the engine's fixed step and the project's iterations.
void BM_LevelBareBox2DStep(benchmark::State& state) {
    const int number = static_cast<int>(state.range(0));
    Played p = Play(number, true);
    if (!p.bare) {
        state.SkipWithError(("level " + std::to_string(number) + " did not load: " + p.error).c_str());
        return;
    }
    const PhysicsSettings s = Physics2D::Settings();
    const float dt = DefaultEngineSettings().fixedDeltaTime;
    for (auto _ : state) p.bare->Step(dt, s.velocityIterations, s.positionIterations);
    state.counters["us_per_step"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["bodies"] = p.bodies;
    state.counters["colliders"] = p.colliders;
}
BENCHMARK(BM_LevelBareBox2DStep)->Arg(1)->Arg(15)->Unit(benchmark::kMicrosecond);

}  // namespace
