// sandbox [SCENE] [--screenshot DIR]: shows one scene per feature (sprites, rope,
// particles, text, then each interface widget) in a window (Space, or a click that
// lands on no widget: next scene), or writes each scene as DIR/<scene>.png through the
// off-screen renderer.
#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/Window.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UISamples.h"
#include "engine/video/VideoPlayer.h"

using namespace engine;

namespace {
// Attributes use single quotes so the C string needs no escapes. The viewBox matches the width and
// height, so one drawing unit is one pixel at the natural size of 128.
const char* kDogSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='128' height='128' viewBox='0 0 128 128'>"
    "<ellipse cx='64' cy='70' rx='50' ry='44' fill='#c98a4b' stroke='#5a3513' stroke-width='5'/>"
    "<ellipse cx='30' cy='40' rx='16' ry='26' fill='#8a5a2b'/><ellipse cx='98' cy='40' rx='16' ry='26' fill='#8a5a2b'/>"
    "<circle cx='46' cy='62' r='8' fill='#222'/><circle cx='82' cy='62' r='8' fill='#222'/>"
    "<ellipse cx='64' cy='86' rx='14' ry='10' fill='#222'/></svg>";

// Load calls this after the reset and before the scene's own builder, so builders need not make a
// camera. It stands at z -10, looking on scenes that place their objects at z 0.
void Camera0() {
    auto* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->transform().SetPosition({0, 0, -10});
    auto* c = go->AddComponent<Camera>();
    c->orthographicSize = 5;
    c->backgroundColor = {0.55f, 0.78f, 0.95f, 1};
}

// One sprite is shared by five objects, and only the per-object settings differ. From i = 0 to i =
// 4 the position runs from (-1.8, 2.5) to (1.8, -2.3), the x and y scale from 0.3 to 1.5 and the
// alpha from 0.5 to 0.9, so sorting, mirroring and blending show in one picture.
void Sprites() {
    auto dog = Sprite::FromSvg(kDogSvg, "dog", {128, {0.5f, 0.5f}});
    for (int i = 0; i < 5; ++i) {
        auto* go = GameObject::Create("Dog" + std::to_string(i));
        go->transform().SetPosition({-1.8f + 0.9f * float(i), 2.5f - 1.2f * float(i), 0});
        go->transform().SetLocalScale(Vec3{0.6f, 0.6f, 1} * (0.5f + 0.5f * float(i)));
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = dog;
        sr->flipX = i % 2 == 1;
        sr->sortingOrder = i;
        sr->color = {1, 1, 1, 0.5f + 0.1f * float(i)};
    }
}

// A long, dense line with round caps and corners. The sway is a sine over 9 radians, nearly one
// and a half waves, whose amplitude shrinks from 2 at the top to 1 at the bottom while y falls
// from 3.5 to -3.5.
void Rope() {
    auto* go = GameObject::Create("Rope");
    auto* line = go->AddComponent<LineRenderer>();
    line->startWidth = 0.45f;
    line->endWidth = 0.45f;
    line->numCapVertices = 8;
    line->numCornerVertices = 4;
    line->SetMaterials({Material::Make({0.45f, 0.2f, 0.25f, 1}), Material::Make({0.95f, 0.6f, 0.65f, 1})});
    std::vector<Vec3> pts;
    // The bound is inclusive, so t reaches exactly 1 and the line gets 2001 points.
    for (int i = 0; i <= 2000; ++i) {
        float t = float(i) / 2000.0f;
        pts.push_back({std::sin(t * 9) * 2.0f * (1 - t * 0.5f), 3.5f - t * 7, 0});
    }
    line->SetPositions(pts);
}

// The skins' rope tiles, named by resource path as the skin catalogue does: stretched
// along the whole line, then repeated (a tile twice as long as the rope is wide).
void RopeSkins() {
    // Each name serves as both the object's name and the last part of its resource path. Rows sit
    // 2 units apart, from y 3 for k = 0 to y -3 for k = 3.
    const char* skins[] = {"rope_classic", "rope_spotty", "rope_robot", "rope_pirate"};
    for (int k = 0; k < 4; ++k) {
        auto* go = GameObject::Create(skins[k]);
        auto* line = go->AddComponent<LineRenderer>();
        line->startWidth = line->endWidth = 0.4f;
        line->numCapVertices = 6;
        line->numCornerVertices = 3;
        auto tile = Resources::Load<Material>(std::string("Sprites/Dog/Rope/") + skins[k]);
        if (tile && k % 2 == 1) {
            // The tiling is changed on a copy, so the material that Load returned stays as it was
            // for other users of it.
            auto repeated = std::make_shared<Material>(*tile);
            // Repeats per world unit: a width of 0.4 gives 1 / 0.8 = 1.25, so one tile covers 0.8
            // units. The width must therefore be set before this line.
            repeated->tiling = {1.0f / (2 * line->startWidth), 1};
            tile = repeated;
            line->textureMode = LineTextureMode::Tile;
        }
        // When the resource did not load, the line keeps the materials it was created with instead
        // of being handed a null one.
        if (tile) line->SetMaterials({tile});
        std::vector<Vec3> pts;
        for (int i = 0; i <= 200; ++i) {
            float t = float(i) / 200.0f;
            pts.push_back({-2.2f + 4.4f * t, 3 - 2.0f * float(k) + std::sin(t * 7) * 0.5f, 0});
        }
        line->SetPositions(pts);
    }
}

// Continuous emission and an opening burst run together. Lifetimes of 1 to 2 seconds outlast the
// half second that a screenshot run plays, so the first particles are still there when the picture
// is taken. The end colour has alpha 0, which fades them out instead of cutting them off.
void Particles() {
    auto* go = GameObject::Create("Confetti");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.looping = true;
    ps->main.duration = 1;
    ps->main.rateOverTime = 60;
    ps->main.bursts = {{0, 40}};
    ps->main.startSpeedMin = 2;
    ps->main.startSpeedMax = 5;
    ps->main.startLifetimeMin = 1;
    ps->main.startLifetimeMax = 2;
    ps->main.gravityModifier = 0.4f;
    ps->main.shapeAngle = 70;
    ps->main.startColor = {1, 0.8f, 0.2f, 1};
    ps->main.colorOverLifetimeEnd = {1, 0.3f, 0.6f, 0};
    ps->main.sizeOverLifetimeEnd = 0.3f;
    go->transform().SetPosition({0, -3, 0});
}

// Three lines in boxes of the same size, with the font growing from 0.45 to 0.65. The last text is
// the longest and has the largest font, which makes it the one to watch for wrapping.
void Text() {
    const char* lines[] = {"Internet Connection Error", "Not enough coin", "We are updating more levels. Please wait"};
    for (int i = 0; i < 3; ++i) {
        auto* go = GameObject::Create("Text" + std::to_string(i));
        go->transform().SetPosition({0, 2.5f - 2.5f * float(i), 0});
        auto* t = go->AddComponent<TextRenderer>();
        t->text = lines[i];
        t->fontSize = 0.45f + 0.1f * float(i);
        t->size = {5, 2};
        t->color = i == 1 ? Color{0.8f, 0.1f, 0.1f, 1} : Color::Black();
        // Casts 3, 4 and 5 to the enum, so this depends on the numeric order of TextAlignment;
        // reordering its values changes what the scene shows.
        t->alignment = TextAlignment(3 + i);
    }
}

// A looping clip through the video player into a sprite (the streaming texture path).
void Video() {
    // The clip's path is joined to the source directory at compile time, so the scene does not
    // depend on the working directory. The address and looping are set before Play.
    auto* go = GameObject::Create("Clip");
    go->AddComponent<SpriteRenderer>();
    auto* player = go->AddComponent<VideoPlayer>();
    player->url = SNOUT_SOURCE_DIR "/tests/engine/video/tiny.mp4";
    player->isLooping = true;
    player->Play();
    go->transform().SetLocalScale({7, 7, 1});
}

// The name is what the command line matches and also the stem of the PNG's file name; build fills
// a world that Load has just reset.
struct Scene {
    std::string name;
    std::function<void()> build;
};
// The rendering scenes, then the interface toolkit's own samples.
const std::vector<Scene>& Scenes() {
    // Built once, on the first call. Later calls return the same vector, so indices kept by main
    // stay valid for the whole run.
    static const std::vector<Scene> scenes = [] {
        std::vector<Scene> out = {{"sprites", Sprites},     {"rope", Rope}, {"rope-skins", RopeSkins},
                                  {"particles", Particles}, {"text", Text}, {"video", Video}};
        for (const UISample& ui : UISamples::All()) out.push_back({ui.name, ui.build});
        return out;
    }();
    return scenes;
}

std::string SceneNames() {
    std::string names;
    for (const Scene& s : Scenes()) names += (names.empty() ? "" : "|") + s.name;
    return names;
}

// Here i indexes Scenes(), not main's list of picked scenes. The reset must come first, or the old
// scene's objects and camera would stay beside the new ones.
void Load(Engine& engine, size_t i) {
    engine.Reset();
    Camera0();
    Scenes()[i].build();
}
}  // namespace

int main(int argc, char** argv) {
    std::string shotDir, only;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // With no directory after it, the option fails this test, starts with "--" and so ends in
        // the usage message. Of several scene names, the last one counts.
        if (a == "--screenshot" && i + 1 < argc)
            shotDir = argv[++i];
        else if (a.rfind("--", 0) != 0)
            only = a;
        else {
            std::fprintf(stderr, "usage: sandbox [%s] [--screenshot DIR]\n", SceneNames().c_str());
            return 2;
        }
    }
    // The asset roots and the loaders must be in place before a scene is built, because builders
    // load by resource path.
    Font::SetAssetRoot(SNOUT_SOURCE_DIR "/assets");
    Resources::SetRoot(SNOUT_SOURCE_DIR "/assets");
    RegisterRenderTypes();  // sprites, fonts and materials by resource path
    // Indices into Scenes(): the whole list when no name was given, otherwise the matching scenes.
    // An unknown name is reported before an engine or a window exists.
    std::vector<size_t> pick;
    for (size_t i = 0; i < Scenes().size(); ++i)
        if (only.empty() || only == Scenes()[i].name) pick.push_back(i);
    if (pick.empty()) {
        std::fprintf(stderr, "sandbox: no scene \"%s\" (%s)\n", only.c_str(), SceneNames().c_str());
        return 2;
    }
    Engine engine;
    if (!shotDir.empty()) {
        std::string err;
        auto backend = SdlRenderBackend::Offscreen(540, 960, &err);
        if (!backend) {
            std::fprintf(stderr, "sandbox: %s\n", err.c_str());
            return 1;
        }
        // The same size goes to the backend, the screen and BuildFrame, so layout that asks the
        // screen agrees with the picture drawn.
        Screen::SetSize(540, 960);
        DrawList list;
        for (size_t i : pick) {
            Load(engine, i);
            // Thirty fixed steps make half a second of scene time, whatever the speed of the
            // machine.
            for (int f = 0; f < 30; ++f) engine.Step(1.0f / 60.0f);  // let effects run
            RenderSystem::Get().BuildFrame(list, 540, 960);
            backend->Draw(list, RenderSystem::Get().ClearColor());
            std::string path = shotDir + "/" + Scenes()[i].name + ".png";
            if (!backend->SavePng(path, &err)) {
                std::fprintf(stderr, "sandbox: %s\n", err.c_str());
                return 1;
            }
            std::printf("%s: %d draw calls\n", path.c_str(), backend->Stats().drawCalls);
        }
        return 0;
    }
    std::string err;
    auto window = Window::Open(DefaultWindowSettings(), &err);
    if (!window) {
        std::fprintf(stderr, "sandbox: %s\n", err.c_str());
        return 1;
    }
    size_t cur = 0;
    Load(engine, pick[cur]);
    DrawList list;
    Uint64 last = SDL_GetPerformanceCounter();
    while (window->PollEvents() && !Input::BackRequested()) {
        Uint64 now = SDL_GetPerformanceCounter();
        // The counters are subtracted as integers and divided as doubles; a float could not hold a
        // large counter value exactly.
        engine.Step(float(double(now - last) / double(SDL_GetPerformanceFrequency())));
        last = now;
        // After the step, so the press has been offered to the interface first: widgets
        // keep their clicks, a press beside them moves on.
        const bool next =
            Input::KeyDown(SDLK_SPACE) || (Input::GetMouseButtonDown(0) && !EventSystem::IsPointerOverUI());
        // The index wraps around, so with a single picked scene this rebuilds that scene from its
        // start.
        if (next) Load(engine, pick[cur = (cur + 1) % pick.size()]);
        RenderSystem::Get().BuildFrame(list, Screen::Width(), Screen::Height(), Screen::DpiScale());
        window->Backend().Draw(list, RenderSystem::Get().ClearColor());
        // Comes last, once the step and the scene switch have read this frame's input and before
        // PollEvents gathers more.
        Input::BeginFrame();
    }
    return 0;
}
