// The game in a page: the browser calls one frame at a time (requestAnimationFrame),
// so the loop of the desktop window becomes a per-frame callback. Everything the
// frames share lives on the heap: main() returns to the browser once the loop is set
// up, and its stack is reused.
#include <SDL.h>
#include <emscripten.h>

#include <cstdio>

#include "engine/app/Main.h"
#include "engine/app/Window.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/UIDriver.h"

// The page's side (web/library.js).
extern "C" {
int snout_page_hidden();
void snout_page_first_frame();
void snout_page_ended();
}

namespace engine {

namespace {
struct PageRun {
    std::unique_ptr<Window> window;
    std::unique_ptr<Engine> engine;
    DrawList list;
    Uint64 last = 0;
    bool paused = false;
    bool firstFrame = true;
};

PageRun* g_run = nullptr;

void Draw(PageRun& run) { run.window->DrawFrame(run.list); }

bool PageHidden() { return snout_page_hidden() != 0; }

void Frame() {
    PageRun& run = *g_run;
    if (run.engine->quitRequested || !run.window->PollEvents()) {
        // A page outlives its game: the sound would play on.
        if (AudioSystem* audio = run.engine->GetSystem<AudioSystem>()) audio->SetDevicePaused(true);
        emscripten_cancel_main_loop();
        snout_page_ended();
        return;
    }
    // A hidden tab gets no frames from the browser; the sound stops with it, as a
    // phone app's does in the background. Focus is not asked: a page loses it to
    // its own address bar.
    const bool away = run.window->Minimized() || PageHidden();
    if (away != run.paused) {
        run.paused = away;
        if (AudioSystem* audio = run.engine->GetSystem<AudioSystem>()) audio->SetDevicePaused(away);
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    if (run.paused) {
        Input::BeginFrame();
        run.last = now;
        return;
    }
    const float dt = float(double(now - run.last) / double(SDL_GetPerformanceFrequency()));
    run.last = now;
    run.engine->Step(dt);
    Draw(run);
    Input::BeginFrame();
    if (run.firstFrame) {
        run.firstFrame = false;
        // The page's start-up figure: from navigation to the first drawn frame.
        snout_page_first_frame();
    }
}
}  // namespace

}  // namespace engine

// For scripts that drive the page (the browser test plays a level's recorded
// solution, written in world units): where a world point is on the canvas, as a
// fraction of its width (axis 0) or height from the top (axis 1); -1 before the game
// has a camera.
extern "C" EMSCRIPTEN_KEEPALIVE double snout_world_to_canvas(double x, double y, int axis) {
    using namespace engine;
    Camera* cam = Camera::Main();
    if (!cam || Screen::Width() <= 0 || Screen::Height() <= 0) return -1.0;
    Vec3 p = cam->WorldToScreenPoint({Vec2{float(x), float(y)}, 0});
    return axis == 0 ? double(p.x) / Screen::Width() : double(p.y) / Screen::Height();
}

// Where a player would press to click the interface element at `path`
// ("Game/Canvas/Menus/DailyBonusMenu/Popup/ClaimBtn"), as fractions like the above;
// -1 when it cannot be clicked now (missing, hidden, covered), with the reason on the
// console.
extern "C" EMSCRIPTEN_KEEPALIVE double snout_ui_target(const char* path, int axis) {
    using namespace engine;
    Vec2 screen;
    std::string why;
    if (!path || !UIDriver::ClickTarget(path, screen, why) || Screen::Width() <= 0 || Screen::Height() <= 0) {
        std::fprintf(stderr, "snout_ui_target: %s\n", why.c_str());
        return -1.0;
    }
    return axis == 0 ? double(screen.x) / Screen::Width() : double(screen.y) / Screen::Height();
}

namespace engine {

int RunWindowed(const AppOptions& options, const GameHooks& hooks) {
    WindowSettings ws = DefaultWindowSettings();
    ws.width = options.width;
    ws.height = options.height;
    // The canvas keeps the size the page gives it.
    ws.resizable = false;
    std::string error;
    auto* run = new PageRun();
    run->window = Window::Open(ws, &error);
    if (!run->window) {
        std::fprintf(stderr, "snoutline: %s\n", error.c_str());
        return 1;
    }
    Font::SetAssetRoot(options.assets.empty() ? Resources::Root().string() : options.assets);
    EngineSettings settings = DefaultEngineSettings();
    settings.seed = options.seed;
    settings.virtualClock = false;
    run->engine = std::make_unique<Engine>(settings);
    if (int status = 0; !PrepareEngine(*run->engine, options, hooks, error, &status)) {
        std::fprintf(stderr, "snoutline: %s\n", error.c_str());
        return status;
    }
    g_run = run;
    run->last = SDL_GetPerformanceCounter();
    Input::BeginFrame();
    // 0: at the browser's display rate. Never returns: the browser owns the loop.
    emscripten_set_main_loop(Frame, 0, 1);
    return 0;
}

}  // namespace engine
