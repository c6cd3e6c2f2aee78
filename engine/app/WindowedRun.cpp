#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "engine/app/Main.h"
#include "engine/app/Window.h"
#include "engine/app/internal/ScriptRecorder.h"
#include "engine/app/internal/StartupMarks.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/EventBus.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/platform/DataDirs.h"
#include "engine/render/DrawList.h"
#include "engine/render/Font.h"
#include "engine/render/RendererProbe.h"

namespace engine {

int RunWindowed(const AppOptions& options, const GameHooks& hooks) {
    WindowSettings ws = DefaultWindowSettings();
    ws.width = options.width;
    ws.height = options.height;
    ws.renderer = options.renderer;
    // The engine sets the data folder again; the window needs it first.
    DataDirs::SetDataDir(options.dataDir);
    ws.rendererCache = DataDirs::ResolveDataDir() / "cache" / "renderer.txt";
#if defined(__linux__)
    // Auto asks OpenGL in a copy of this very program, so this process never loads it.
    ws.rendererProbe = {"/proc/self/exe", kRendererProbeOption};
#endif
    std::string error;
    std::unique_ptr<Window> window = Window::Open(ws, &error);
    if (!window) {
        std::fprintf(stderr, "snoutline: %s (use --headless --script FILE without a display)\n", error.c_str());
        return 1;
    }
    StartupMarks::Mark("renderer");
    // Fonts come from the same content folder as everything else (installed or not).
    Font::SetAssetRoot(options.assets.empty() ? Resources::Root().string() : options.assets);

    EngineSettings settings = DefaultEngineSettings();
    settings.seed = options.seed;
    settings.virtualClock = false;
    Engine engine(settings);
    if (int status = 0; !PrepareEngine(engine, options, hooks, error, &status)) {
        std::fprintf(stderr, "snoutline: %s\n", error.c_str());
        // A player who started the game from a menu sees no terminal.
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Snoutline", error.c_str(), window->Native());
        return status;
    }

    // Once the event log is open, so a tester sees which renderer draws and why.
    Debug::Log("Renderer: " + window->Backend().Choice());
    StartupMarks::Mark("engine");
    // --record: the player's pointer, as a script for the headless driver.
    ScriptRecorder recorder(options.width, options.height);
    if (!options.record.empty()) {
        if (!recorder.Open(options.record, error)) {
            std::fprintf(stderr, "snoutline: %s\n", error.c_str());
            return 2;
        }
        recorder.Follow(engine.Events(), hooks.levelStartEvent, hooks.levelEndEvent);
    }

    DrawList list;
    auto draw = [&] { window->DrawFrame(list); };
    const Uint64 freq = SDL_GetPerformanceFrequency();
    auto seconds = [freq](Uint64 from, Uint64 to) { return double(to - from) / double(freq); };
    Uint64 last = SDL_GetPerformanceCounter();
    Uint64 lastDraw = 0;
    bool sleepOff = false, paused = false;
    Input::BeginFrame();
    while (!engine.quitRequested) {
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        if (!window->PollEvents()) break;
        if (Application::SleepDisabled() != sleepOff) {
            sleepOff = Application::SleepDisabled();
            if (sleepOff)
                SDL_DisableScreenSaver();
            else
                SDL_EnableScreenSaver();
        }
        // Out of focus or minimised the game stands still and silent, as a phone app
        // in the background does; the window is redrawn now and then so it never
        // shows garbage, and the loop sleeps until something happens.
        const bool away = window->Minimized() || !window->Focused();
        if (away != paused) {
            paused = away;
            if (AudioSystem* audio = engine.GetSystem<AudioSystem>()) audio->SetDevicePaused(paused);
        }
        if (paused) {
            const Uint64 now = SDL_GetPerformanceCounter();
            if (!window->Minimized() && seconds(lastDraw, now) > 0.25) {
                draw();
                lastDraw = now;
            }
            SDL_WaitEventTimeout(nullptr, 100);
            Input::BeginFrame();
            last = SDL_GetPerformanceCounter();
            continue;
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        const float dt = float(seconds(last, now));
        last = now;
        engine.Step(dt);
        StartupMarks::Mark("step");
        if (recorder.IsOpen())
            recorder.Frame(dt, Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0),
                           Input::MousePosition(), window->PixelWidth(), window->PixelHeight());
        draw();
        StartupMarks::FirstFrame();
        lastDraw = SDL_GetPerformanceCounter();
        Input::BeginFrame();

        // Vsync paces at the display's rate when the driver honours it; otherwise (and
        // for a lower target) the rest of the frame is slept away, so a still screen
        // costs what a frame costs, never a busy loop.
        const int target = Application::TargetFrameRate() > 0 ? Application::TargetFrameRate() : window->RefreshRate();
        const double budget = 1.0 / double(std::clamp(target, 1, 1000));
        const double spent = seconds(frameStart, SDL_GetPerformanceCounter());
        if (spent + 0.0005 < budget) SDL_Delay(Uint32((budget - spent) * 1000.0));
    }
    if (sleepOff) SDL_EnableScreenSaver();
    return 0;
}

}  // namespace engine
