// Instantiating a 200-object prefab: 20 rows of 10 objects, each with a component of
// plain fields, a reference and a callback list (the shape of a large level).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/assets/AssetTypes.h"
#include "engine/assets/Prefab.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

using namespace engine;

namespace {

// The members cover a number, a vector, a string, an object reference and a callback list. Hit is
// empty because it only has to be a method that the callbacks can name.
struct Piece : Component {
    float speed = 0;
    int kind = 0;
    Vec2 offset;
    std::string label;
    Ref<GameObject> row;
    CallbackList onHit;
    void Hit() {}
};

std::string BigPrefab() {
    Json root = {{"name", "Level"}, {"children", Json::array()}};
    for (int r = 0; r < 20; ++r) {
        Json row = {{"name", "Row" + std::to_string(r)}, {"children", Json::array()}};
        // Nine pieces and the row object itself make the ten objects of a row.
        for (int c = 0; c < 9; ++c) {
            Json fields = {{"speed", 1.5 * c}, {"kind", c}, {"offset", {c, r}}, {"label", "piece"}};
            // Pieces 0, 3 and 6 carry the reference and the callback, so 3 in each row and 60 in
            // the whole prefab; the others leave both keys out of the JSON.
            if (c % 3 == 0) {
                fields["row"] = "Row" + std::to_string(r);
                fields["onHit"] = Json::array(
                    {{{"target", "Row" + std::to_string(r) + "/P0"}, {"component", "Piece"}, {"method", "Hit"}}});
            }
            row["children"].push_back({{"name", "P" + std::to_string(c)},
                                       {"transform", {{"position", {c, r}}}},
                                       {"components", Json::array({{{"type", "Piece"}, {"fields", fields}}})}});
        }
        root["children"].push_back(row);
    }
    return root.dump();  // 1 + 20 rows + 180 pieces = 201 objects
}

void BM_InstantiatePrefab200(benchmark::State& state) {
    Debug::SetConsole(false);
    RegisterAssetTypes();
    // The prefab text refers to the component, its fields and Hit by these strings, so a name
    // changed here must change in BigPrefab too.
    TypeRegistry::Register<Piece>("Piece")
        .Base<Component>()
        .Field("speed", &Piece::speed)
        .Field("kind", &Piece::kind)
        .Field("offset", &Piece::offset)
        .Field("label", &Piece::label)
        .Field("row", &Piece::row)
        .Field("onHit", &Piece::onHit)
        .Method("Hit", &Piece::Hit);
    Engine engine;
    PrefabError err;
    auto prefab = Prefab::Parse(BigPrefab(), "bench", &err);
    if (!prefab) {
        state.SkipWithError(err.Message().c_str());
        return;
    }
    // Reported so that a change to BigPrefab shows beside the timing; 201 is expected.
    state.counters["objects"] = static_cast<double>(prefab->NodeCount());
    for (auto _ : state) {
        GameObject* go = prefab->Instantiate();
        benchmark::DoNotOptimize(go);
        // Destruction stays out of the measured time, yet happens in every iteration so that
        // instances don't pile up and slow the later ones.
        state.PauseTiming();
        Object::DestroyImmediate(go);
        state.ResumeTiming();
    }
}

// The text is built before the loop, so only parsing is timed, along with freeing the result,
// which goes out of scope inside each iteration. No Engine is made here.
void BM_ParsePrefab200(benchmark::State& state) {
    RegisterAssetTypes();
    std::string text = BigPrefab();
    for (auto _ : state) {
        auto p = Prefab::Parse(text, "bench");
        benchmark::DoNotOptimize(p);
    }
}

}  // namespace

BENCHMARK(BM_InstantiatePrefab200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParsePrefab200)->Unit(benchmark::kMicrosecond);
