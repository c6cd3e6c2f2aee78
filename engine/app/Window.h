#pragma once
// The game's desktop window: portrait by default, resizable, F11 for full screen,
// drawn at the display's full pixel density. Turns SDL's mouse, touch and key events
// into engine::Input (positions in drawable pixels, origin top-left), Escape and the
// phone's back key into a back request, and focus changes into AppPause.
//
// The pump gives each pointer at most one press or release a frame: a release that
// arrives in the frame of its press (a quick click) is held back, with every event
// after it, to the next frame, so game code always sees a tap as a press followed by
// a release, as the headless driver plays it.
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/SdlRenderBackend.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class ChildProcess;
struct RendererProbeAnswer;

struct WindowSettings {
    std::string title = "Snoutline";
    int width = 540, height = 960;  // window points
    bool resizable = true;
    bool fullScreen = false;
    bool vsync = true;
    // Unset: SNOUT_RENDERER (auto, accelerated, software), else auto.
    std::optional<RendererMode> renderer;
    // Where auto remembers whether OpenGL rasterises on the CPU; empty: nowhere.
    std::filesystem::path rendererCache;
    // How auto asks when nothing is remembered: this command (the game's own program in
    // its probe mode, engine/render/RendererProbe.h) runs beside the window, which draws
    // with the software renderer meanwhile. Empty: OpenGL's renderer is made here to ask.
    std::vector<std::string> rendererProbe;
    std::chrono::milliseconds rendererProbeTimeout{10000};
};
inline WindowSettings DefaultWindowSettings() { return {}; }

class Window {
public:
    ~Window();
    // Starts SDL video when needed. Null and `error` set when no window can be made.
    static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string* error);

    // Feeds this frame's events to engine::Input: first those held back from the last
    // frame, then SDL's queue. Call once a frame, after Input::BeginFrame. False once
    // the window was closed.
    bool PollEvents();
    // Feeds one event at once, without holding anything back (tests drive it with
    // made-up events).
    void HandleEvent(const SDL_Event& e);
    // Events held back for the next frame.
    size_t HeldBack() const;

    void ToggleFullScreen();
    bool IsFullScreen() const;
    bool Minimized() const { return minimized_; }
    bool Focused() const { return focused_; }
    // The display's refresh rate in frames a second (60 when it does not say).
    int RefreshRate() const;
    // Drawable size in pixels and pixels per window point.
    int PixelWidth() const;
    int PixelHeight() const;
    float DpiScale() const;
    SdlRenderBackend& Backend() { return *backend_; }
    // Destroys the renderer (with every upload it holds) and makes one of `mode`; the
    // pictures come back from their textures at the next frame.
    void SwitchRenderer(RendererMode mode);
    // Auto is still waiting for the child that asks OpenGL (PollEvents reads its answer).
    bool RendererProbePending() const { return probe_ != nullptr && !probeAnswered_; }
    // One frame on screen as the game draws it: the screen sized to the drawable, the
    // scene built into `list` (kept between frames for its storage), drawn and shown.
    void DrawFrame(DrawList& list);
    SDL_Window* Native() const { return window_; }

private:
    Window();
    float ToPixels() const;
    int FingerIndex(long long fingerId, bool create);
    // Handles `e` now, or holds it back when its pointer already changed this frame.
    void Pump(const SDL_Event& e);
    // Reads the probe child's answer when it has come: remembered, logged, and the
    // renderer switched when OpenGL is a real GPU.
    void ServiceRendererProbe();
    void TakeRendererAnswer(const RendererProbeAnswer& answer);
    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlRenderBackend> backend_;
    bool vsync_ = true;
    std::unique_ptr<ChildProcess> probe_;
    bool probeAnswered_ = false;
    RendererProbeCache probeCache_;
    std::string probeKey_;
    std::optional<std::string> probeFailure_;  // why no probe could start, taken with the first frame's events
    std::unordered_map<long long, int> fingers_;
    struct Held;  // the events held back, in arrival order
    std::unique_ptr<Held> held_;
    // Pointers (mouse buttons, fingers) pressed or released in this frame.
    std::unordered_set<long long> changed_;
    bool closed_ = false, minimized_ = false, focused_ = true;
};

}  // namespace engine
