// What finding a frame's damage costs the CPU: a busy frame's draw list (1,000 quads on
// three textures and a 4,000-triangle line) against the last one, with one quad moved,
// or nothing changed.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/render/DamageTracker.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace damagebench {

// Equal textures and shift give equal contents, so two frames built with different shifts differ
// in one quad alone.
void BusyFrame(DrawList& l, const std::vector<std::shared_ptr<Texture>>& textures, float shift) {
    l.Clear();
    // A grid of 40 columns and 25 rows. Dividing by 334 splits it over textures 0, 1 and 2, so
    // three must be passed. Quad 500 is the one that shifts, from x = 260 to 263 in the moved
    // case.
    for (int i = 0; i < 1000; ++i)
        l.AddRect({float(i % 40) * 13 + (i == 500 ? shift : 0), float(i / 40) * 37, 24, 24}, Color::White(),
                  textures[size_t(i / 334)].get());
    // A strip of 2001 vertex pairs: triangle t uses vertices t to t + 2, so the last, 3999, ends
    // at vertex 4001. Indices count from s.base, not from the span's start.
    DrawList::Span s = l.AddTriangles(nullptr, 4002, 12000);
    for (int k = 0; k < 4002; ++k) {
        s.vertices[k] = DrawVertex{};
        s.vertices[k].x = 10 + float(k / 2) * 0.25f;
        s.vertices[k].y = 500 + float(k % 2) * 8;
    }
    for (int t = 0; t < 4000; ++t) {
        s.indices[t * 3] = s.base + t;
        s.indices[t * 3 + 1] = s.base + t + 1;
        s.indices[t * 3 + 2] = s.base + t + 2;
    }
}

void BM_DamageOfABusyFrame(benchmark::State& state) {
    const bool moved = state.range(0) != 0;
    std::vector<std::shared_ptr<Texture>> textures;
    for (int i = 0; i < 3; ++i) textures.push_back(Texture::FromRgba(64, 64, nullptr, "sheet"));
    DrawList a, b;
    BusyFrame(a, textures, 0);
    BusyFrame(b, textures, moved ? 3.0f : 0.0f);
    DamageTracker tracker;
    // Gives the tracker a previous frame, so the first timed call compares b with a. Alternating
    // afterwards keeps every comparison between the two lists.
    tracker.Update(a, Color::Black(), 540, 960);
    bool flip = false;
    for (auto _ : state) {
        tracker.Update(flip ? a : b, Color::Black(), 540, 960);
        flip = !flip;
        benchmark::DoNotOptimize(tracker.Rects().data());
    }
    state.counters["rects"] = double(tracker.Rects().size());
}
BENCHMARK(BM_DamageOfABusyFrame)->ArgName("moved")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace damagebench
