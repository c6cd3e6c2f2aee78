// Building one frame: everything the CPU does before the back-end draws.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Font.h"

using namespace engine;

static void BM_BuildFrame_300Sprites_2000PointLine(benchmark::State& state) {
    Engine engine;
    auto* camGo = GameObject::Create("Cam");
    camGo->SetTag("MainCamera");
    camGo->AddComponent<Camera>()->orthographicSize = 8;
    // Three atlases, as a level has a few sheets.
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (int i = 0; i < 3; ++i) sprites.push_back(Sprite::Create(Texture::FromRgba(64, 64, nullptr, "s"), {}, {64, {0.5f, 0.5f}}));
    for (int i = 0; i < 300; ++i) {
        auto* go = GameObject::Create("S");
        go->transform().SetPosition({float(i % 20) * 0.4f - 4, float(i / 20) * 0.8f - 6, 0});
        go->transform().SetLocalEulerAngles({0, 0, float(i)});
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = sprites[size_t(i / 100)];
        sr->sortingOrder = i / 100;
    }
    auto* lineGo = GameObject::Create("Rope");
    auto* line = lineGo->AddComponent<LineRenderer>();
    line->useWorldSpace = false;
    line->startWidth = line->endWidth = 0.3f;
    line->numCapVertices = 4;
    line->numCornerVertices = 2;
    std::vector<Vec3> pts;
    for (int i = 0; i < 2000; ++i) {
        float t = float(i) * 0.01f;
        pts.push_back({std::cos(t * 3) * 3, std::sin(t * 2) * 5, 0});
    }
    line->SetPositions(pts);

    RenderSystem& rs = RenderSystem::Get();
    DrawList list;
    NullRenderBackend null(540, 960);
    for (auto _ : state) {
        rs.BuildFrame(list, 540, 960);
        benchmark::DoNotOptimize(list.Vertices().data());
    }
    null.Draw(list, rs.ClearColor());
    state.counters["drawCalls"] = null.Stats().drawCalls;
    state.counters["triangles"] = null.Stats().triangles;
}
BENCHMARK(BM_BuildFrame_300Sprites_2000PointLine)->Unit(benchmark::kMicrosecond);

static void BM_Text_40Labels(benchmark::State& state) {
    auto font = Font::Default();
    if (!font) {
        state.SkipWithError("no font");
        return;
    }
    TextStyle st;
    st.pixelSize = 28;
    DrawList list;
    for (auto _ : state) {
        list.Clear();
        for (int i = 0; i < 40; ++i) {
            TextLayout lay = LayoutText(*font, "Level " + std::to_string(i + 1), st, 200);
            DrawText(list, *font, lay, st, {0, float(i) * 20, 200, 40});
        }
        benchmark::DoNotOptimize(list.Vertices().data());
    }
}
BENCHMARK(BM_Text_40Labels)->Unit(benchmark::kMicrosecond);
