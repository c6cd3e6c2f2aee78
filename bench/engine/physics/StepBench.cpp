// One physics step of a falling pile of boxes through our world, beside a bare Box2D
// world holding the same bodies and stepped the same way. Each iteration builds a fresh
// scene (not timed) and times 120 steps: the pile falls, collides and settles.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;

namespace {

// Together with kDt this simulates 120 * 0.02 = 2.4 seconds in each iteration.
constexpr int kSteps = 120;
constexpr float kDt = 0.02f;

void BM_PhysicsWorldStep(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<Engine>();
        // These are the same defaults from which the bare world takes its gravity and iteration
        // counts, so both sides solve with equal effort.
        Physics2D::SetSettings(DefaultPhysicsSettings());
        physics_test::BuildPile(n);
        PhysicsWorld& world = PhysicsWorld::Get();
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i) world.Step(kDt);
        state.PauseTiming();
        // The world reference must not be used after this; the teardown is kept out of the timing.
        engine.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kSteps);
    // Inverting the rate gives the time of one step, not of one iteration: 1200 steps in 0.12 s
    // come out as 100 us.
    state.counters["us_per_step"] = benchmark::Counter(static_cast<double>(state.iterations() * kSteps),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The scene is written out directly in Box2D calls. Its bodies have to stay equal to those of
// physics_test::BuildPile, or the difference between the two figures no longer shows the cost of
// the wrapper.
void BM_BareBox2DStep(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const PhysicsSettings s = DefaultPhysicsSettings();
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<b2World>(b2Vec2(s.gravity.x, s.gravity.y));
        b2BodyDef gd;
        gd.position.Set(0, -1);
        b2Body* ground = world->CreateBody(&gd);
        b2PolygonShape gs;
        // SetAsBox takes half sizes, so the ground is 60 wide and 2 high, and with its centre at y
        // = -1 its top lies at y = 0.
        gs.SetAsBox(30, 1);
        b2FixtureDef gf;
        gf.shape = &gs;
        gf.friction = 0.4f;
        ground->CreateFixture(&gf);
        for (int i = 0; i < n; ++i) {
            // Rows hold 20 boxes. Box 45 has col 5 and row 2, which puts it at x = -8.8, y = 2.8.
            // Boxes are 1 high and rows 1.1 apart, so they start with gaps of 0.1 and nothing
            // overlaps before the first step.
            int col = i % 20, row = i / 20;
            b2BodyDef bd;
            bd.type = b2_dynamicBody;
            bd.position.Set(-19.0f + col * 2.0f + 0.1f * row, 0.6f + row * 1.1f);
            bd.angularDamping = 0.05f;
            b2Body* b = world->CreateBody(&bd);
            b2PolygonShape box;
            box.SetAsBox(0.5f, 0.5f);
            // CreateFixture copies the shape, so the local box may go out of scope afterwards.
            b2FixtureDef fd;
            fd.shape = &box;
            fd.density = 1.0f;
            fd.friction = 0.4f;
            b->CreateFixture(&fd);
        }
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i) world->Step(kDt, s.velocityIterations, s.positionIterations);
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kSteps);
    state.counters["us_per_step"] = benchmark::Counter(static_cast<double>(state.iterations() * kSteps),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_PhysicsWorldStep)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareBox2DStep)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);
