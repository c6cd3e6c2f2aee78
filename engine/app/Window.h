#pragma once
// The game's desktop window: portrait by default, resizable, F11 for full screen,
// drawn at the display's full pixel density. Turns SDL's mouse, touch and key events
// into engine::Input (positions in drawable pixels, origin top-left), Escape into a
// back request, and focus changes into AppPause.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/SdlRenderBackend.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

struct WindowSettings {
    std::string title = "Snoutline";
    int width = 540, height = 960;  // window points
    bool resizable = true;
    bool fullScreen = false;
    bool vsync = true;
};
inline WindowSettings DefaultWindowSettings() { return {}; }

class Window {
public:
    ~Window();
    // Starts SDL video when needed. Null and `error` set when no window can be made.
    static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string* error);

    // Feeds this frame's events to engine::Input. False once the window was closed.
    bool PollEvents();
    // Feeds one event (tests drive it with made-up events).
    void HandleEvent(const SDL_Event& e);

    void ToggleFullScreen();
    bool IsFullScreen() const;
    bool Minimized() const { return minimized_; }
    // Drawable size in pixels and pixels per window point.
    int PixelWidth() const;
    int PixelHeight() const;
    float DpiScale() const;
    SdlRenderBackend& Backend() { return *backend_; }
    SDL_Window* Native() const { return window_; }

private:
    Window() = default;
    float ToPixels() const;
    int FingerIndex(long long fingerId, bool create);
    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlRenderBackend> backend_;
    std::unordered_map<long long, int> fingers_;
    bool closed_ = false, minimized_ = false, focused_ = true;
};

}  // namespace engine
