// Building one frame: everything the CPU does before the back-end draws.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {
// The world of a busy level: 300 sprites on three sheets and a 2,000-point rope.
void BuildWorld() {
    auto* camGo = GameObject::Create("Cam");
    camGo->SetTag("MainCamera");
    camGo->AddComponent<Camera>()->orthographicSize = 8;
    // Three atlases, as a level has a few sheets.
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (int i = 0; i < 3; ++i)
        sprites.push_back(Sprite::Create(Texture::FromRgba(64, 64, nullptr, "s"), {}, {64, {0.5f, 0.5f}}));
    // A grid of 20 columns and 15 rows, from (-4, -6) to (3.6, 5.2). Each sprite is turned by its
    // own index in degrees, so no two share a rotation.
    for (int i = 0; i < 300; ++i) {
        auto* go = GameObject::Create("S");
        go->transform().SetPosition({float(i % 20) * 0.4f - 4, float(i / 20) * 0.8f - 6, 0});
        go->transform().SetLocalEulerAngles({0, 0, float(i)});
        auto* sr = go->AddComponent<SpriteRenderer>();
        // Sheet and sorting order change together every 100 sprites, so those that share a texture
        // also share an order.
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
    // t runs from 0 to 19.99, a little over three rounds of a closed curve within 3 units sideways
    // and 5 up and down, so the rope keeps bending and crossing itself.
    for (int i = 0; i < 2000; ++i) {
        float t = float(i) * 0.01f;
        pts.push_back({std::cos(t * 3) * 3, std::sin(t * 2) * 5, 0});
    }
    line->SetPositions(pts);
}

// The cast relies on CreateWith<RectTransform> giving the object a RectTransform as its transform;
// an object from plain Create must not be cast this way. The position is relative to the parent's
// anchor.
RectTransform* UiBox(const std::string& name, Transform* parent, Vec2 pos, Vec2 size) {
    auto* rt = static_cast<RectTransform*>(&GameObject::CreateWith<RectTransform>(name, parent)->transform());
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

// A menu of 40 graphics on a scaled canvas: a backdrop, 15 icons, 12 labels and 6
// buttons, each an image with a caption.
void BuildMenu() {
    auto* canvasGo = GameObject::CreateWith<RectTransform>("Canvas");
    canvasGo->AddComponent<Canvas>();
    auto* scaler = canvasGo->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    // The same size that the callers give to Screen and that RunFrames builds for.
    scaler->referenceResolution = {540, 960};
    Transform* root = &canvasGo->transform();
    UiBox("Backdrop", root, {}, {540, 960})->gameObject().AddComponent<Image>()->color = {0, 0, 0, 0.4f};
    auto icon = Sprite::Create(Texture::FromRgba(64, 64, nullptr, "icon"));
    // Five columns and three rows sharing one sprite; the integer division picks the row before
    // the cast to float. Icon 7 lands at x = 0, y = 290.
    for (int i = 0; i < 15; ++i) {
        auto* img =
            UiBox("Icon" + std::to_string(i), root, {float(i % 5) * 100 - 200, 380 - float(i / 5) * 90}, {70, 70})
                ->gameObject()
                .AddComponent<Image>();
        img->sprite = icon;
        img->preserveAspect = true;
    }
    // Two columns of six, each label with its own text: Label5 reads "Level 6" and sits at x =
    // 130, y = -20.
    for (int i = 0; i < 12; ++i) {
        auto* t =
            UiBox("Label" + std::to_string(i), root, {float(i % 2) * 260 - 130, 80 - float(i / 2) * 50}, {240, 44})
                ->gameObject()
                .AddComponent<Text>();
        t->text = "Level " + std::to_string(i + 1);
        t->fontSize = 30;
        t->alignment = TextAlignment::MiddleCenter;
    }
    for (int i = 0; i < 6; ++i) {
        RectTransform* b =
            UiBox("Btn" + std::to_string(i), root, {float(i % 3) * 170 - 170, -300 - float(i / 3) * 110}, {150, 90});
        b->gameObject().AddComponent<Image>()->color = {0.24f, 0.7f, 0.44f, 1};
        b->gameObject().AddComponent<Button>();
        // The caption is a child of the button, so its empty position is relative to the button.
        // Image and caption both count as graphics: 1 + 15 + 12 + 6 * 2 = 40.
        auto* cap = UiBox("Text", b, {}, {140, 80})->gameObject().AddComponent<Text>();
        cap->text = i == 0 ? "Play" : "Shop " + std::to_string(i);
        cap->fontSize = 32;
        cap->alignment = TextAlignment::MiddleCenter;
    }
}

// Expects a filled scene in a living engine. The engine isn't stepped inside the loop, so the
// scene stands still and each iteration builds the same frame into the same list.
void RunFrames(benchmark::State& state, Engine& engine) {
    engine.Step(1.0f / 60.0f);  // start everything; text lines get their textures
    RenderSystem& rs = RenderSystem::Get();
    DrawList list;
    NullRenderBackend null(540, 960);
    for (auto _ : state) {
        rs.BuildFrame(list, 540, 960);
        benchmark::DoNotOptimize(list.Vertices().data());
    }
    // Draws the last built frame once, after the timing, only to read its draw calls and
    // triangles.
    null.Draw(list, rs.ClearColor());
    state.counters["drawCalls"] = null.Stats().drawCalls;
    state.counters["triangles"] = null.Stats().triangles;
}
}  // namespace

// The level alone; set beside the next benchmark it shows what the menu adds.
static void BM_BuildFrame_300Sprites_2000PointLine(benchmark::State& state) {
    Engine engine;
    BuildWorld();
    RunFrames(state, engine);
}
BENCHMARK(BM_BuildFrame_300Sprites_2000PointLine)->Unit(benchmark::kMicrosecond);

// The frame the game builds at its busiest: the level and a menu over it.
static void BM_BuildFrame_300Sprites_2000PointLine_40UI(benchmark::State& state) {
    Engine engine;
    Screen::SetSize(540, 960);
    BuildWorld();
    BuildMenu();
    RunFrames(state, engine);
}
BENCHMARK(BM_BuildFrame_300Sprites_2000PointLine_40UI)->Unit(benchmark::kMicrosecond);

// The camera has no sprites or rope to show, so the figure is that of the menu by itself.
static void BM_BuildFrame_40UI(benchmark::State& state) {
    Engine engine;
    Screen::SetSize(540, 960);
    auto* camGo = GameObject::Create("Cam");
    camGo->SetTag("MainCamera");
    camGo->AddComponent<Camera>();
    BuildMenu();
    RunFrames(state, engine);
}
BENCHMARK(BM_BuildFrame_40UI)->Unit(benchmark::kMicrosecond);

// Works without an Engine or a scene: it lays out and draws the text straight into a list. Nothing
// is kept between iterations, so every label is laid out afresh each time, and building its string
// is timed too.
static void BM_Text_40Labels(benchmark::State& state) {
    auto font = Font::Default();
    // Without a default font there is nothing to lay out, and the dereference below would fail.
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
