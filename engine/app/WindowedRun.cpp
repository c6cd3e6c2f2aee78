#include <SDL.h>

#include <cstdio>

#include "engine/app/Main.h"
#include "engine/app/ScriptRecorder.h"
#include "engine/app/Window.h"
#include "engine/core/Engine.h"
#include "engine/core/EventBus.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/render/Font.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

namespace engine {

int RunWindowed(const AppOptions& options, const GameHooks& hooks) {
    WindowSettings ws = DefaultWindowSettings();
    ws.width = options.width;
    ws.height = options.height;
    std::string error;
    std::unique_ptr<Window> window = Window::Open(ws, &error);
    if (!window) {
        std::fprintf(stderr, "snoutline: %s (use --headless --script FILE without a display)\n", error.c_str());
        return 1;
    }
    if (!options.assets.empty()) {
        Font::SetAssetRoot(options.assets);
    } else if (char* base = SDL_GetBasePath()) {
        Font::SetAssetRoot(std::string(base) + "assets");
        SDL_free(base);
    }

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

    // --record: the player's pointer, as a script for the headless driver.
    ScriptRecorder recorder(options.width, options.height);
    if (!options.record.empty()) {
        if (!recorder.Open(options.record, error)) {
            std::fprintf(stderr, "snoutline: %s\n", error.c_str());
            return 2;
        }
        if (!hooks.levelStartEvent.empty())
            engine.Events().Subscribe(hooks.levelStartEvent, [&recorder] { recorder.Restart(); });
    }

    RenderSystem& rs = RenderSystem::Get();
    DrawList list;
    const Uint64 freq = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    bool sleepOff = false;
    Input::BeginFrame();
    while (!engine.quitRequested) {
        Uint64 frameStart = SDL_GetPerformanceCounter();
        if (!window->PollEvents()) break;
        if (Application::SleepDisabled() != sleepOff) {
            sleepOff = Application::SleepDisabled();
            if (sleepOff)
                SDL_DisableScreenSaver();
            else
                SDL_EnableScreenSaver();
        }
        Uint64 now = SDL_GetPerformanceCounter();
        float dt = float(double(now - last) / double(freq));
        last = now;
        if (window->Minimized()) {
            // Nothing to show; keep the game still as a phone would.
            SDL_Delay(50);
            Input::BeginFrame();
            continue;
        }
        engine.Step(dt);
        if (recorder.IsOpen())
            recorder.Frame(dt, Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0),
                           Input::MousePosition(), window->PixelWidth(), window->PixelHeight());
        Screen::SetSize(window->PixelWidth(), window->PixelHeight(), window->DpiScale());
        rs.BuildFrame(list, Screen::Width(), Screen::Height(), Screen::DpiScale());
        window->Backend().Draw(list, rs.ClearColor());
        Input::BeginFrame();

        // Vsync paces at the display's rate; a lower target waits out the rest.
        int fps = Application::TargetFrameRate();
        if (fps > 0) {
            double budget = 1.0 / fps;
            double spent = double(SDL_GetPerformanceCounter() - frameStart) / double(freq);
            if (spent < budget) SDL_Delay(Uint32((budget - spent) * 1000.0));
        }
    }
    if (sleepOff) SDL_EnableScreenSaver();
    return 0;
}

}  // namespace engine
