/*
 * Measures two costs that grow with the number of objects: a component's frame call and the
 * delivery of an event to a listener. Each benchmark makes its own Engine, fills it with n objects
 * and then repeats a single operation in the timed loop. Dividing by n makes the runs comparable:
 * a flat figure means linear cost, while fixed overhead weighs most at the smallest n.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {
struct Spinner : Component {
    float angle = 0;
    void Update() override { angle += 0.5f; }
};

// Cost of one frame divided by the number of components: the per-component frame call.
void BM_UpdatePerComponent(benchmark::State& state) {
    Engine engine;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) GameObject::Create("S")->AddComponent<Spinner>();
    engine.Step(0.001f);  // Start everyone
    for (auto _ : state) {
        engine.Step(0.001f);  // below the fixed step: frame calls only
    }
    state.SetItemsProcessed(state.iterations() * n);
    // The rate is items per second and kInvert turns it into seconds per item: 100 steps of 1000
    // components in 1 ms give 10 ns.
    state.counters["ns_per_component"] = benchmark::Counter(static_cast<double>(state.iterations() * n),
                                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdatePerComponent)->Arg(10)->Arg(100)->Arg(1000);

struct Listener : Component {
    int hits = 0;
};

void BM_EmitPerListener(benchmark::State& state) {
    Engine engine;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto* l = GameObject::Create("L")->AddComponent<Listener>();
        engine.Events().Subscribe(
            "EatCandy", [l] { ++l->hits; }, l);
    }
    for (auto _ : state) {
        engine.Events().Emit("EatCandy");
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["ns_per_listener"] = benchmark::Counter(static_cast<double>(state.iterations() * n),
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EmitPerListener)->Arg(1)->Arg(10)->Arg(100);
}  // namespace
