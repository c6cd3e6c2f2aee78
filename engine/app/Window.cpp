#include "engine/app/Window.h"

#include <SDL.h>

#include <cstdio>
#include <deque>

#include "engine/app/AppPause.h"
#include "engine/app/internal/StartupMarks.h"
#include "engine/core/Debug.h"
#include "engine/core/Input.h"
#include "engine/platform/ChildProcess.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RendererProbe.h"
#include "engine/render/Screen.h"

namespace engine {

struct Window::Held {
    std::deque<SDL_Event> events;
};

Window::Window() : held_(std::make_unique<Held>()) {}

size_t Window::HeldBack() const { return held_->events.size(); }

Window::~Window() {
    backend_.reset();
    if (window_) SDL_DestroyWindow(window_);
}

std::unique_ptr<Window> Window::Open(const WindowSettings& s, std::string* error) {
    // On an X display without a Wayland one, go straight to X: probing Wayland only
    // prints complaints about a missing runtime folder.
    if (!SDL_WasInit(SDL_INIT_VIDEO) && !SDL_getenv("SDL_VIDEODRIVER") && !SDL_getenv("WAYLAND_DISPLAY") &&
        SDL_getenv("DISPLAY"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (error) *error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    StartupMarks::Mark("video");
    // Touch screens also move the mouse, so mouse-driven code works with fingers;
    // the mouse does not pretend to be a finger.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (s.resizable ? Uint32(SDL_WINDOW_RESIZABLE) : 0u) |
                   (s.fullScreen ? Uint32(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0u);
    std::unique_ptr<Window> w(new Window());
    w->window_ =
        SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width, s.height, flags);
    if (!w->window_) {
        if (error) *error = std::string("cannot open the window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(w->window_, 160, 240);
    StartupMarks::Mark("window");
    RendererMode mode = RendererMode::Auto;
    if (s.renderer) {
        mode = *s.renderer;
    } else if (const char* env = SDL_getenv("SNOUT_RENDERER"); env && *env) {
        if (auto parsed = ParseRendererMode(env))
            mode = *parsed;
        else
            std::fprintf(stderr, "snoutline: SNOUT_RENDERER=%s is not auto, accelerated or software; using auto\n",
                         env);
    }
    w->vsync_ = s.vsync;
    w->probeCache_ = RendererProbeCache{s.rendererCache};
    w->backend_ =
        SdlRenderBackend::ForWindow(w->window_, s.vsync, error, mode, w->probeCache_, !s.rendererProbe.empty());
    if (!w->backend_) return nullptr;
    if (w->backend_->AwaitsAnswer()) {
        // The child opens its hidden window on the same video driver as ours.
        const char* driver = SDL_GetCurrentVideoDriver();
        w->probeKey_ = RendererProbeKey(driver);
        ChildProcess::Settings probe;
        probe.command = s.rendererProbe;
        if (driver) probe.environment.emplace_back("SDL_VIDEODRIVER", driver);
        probe.timeout = s.rendererProbeTimeout;
        std::string why;
        w->probe_ = ChildProcess::Start(probe, &why);
        if (!w->probe_) {
            // Taken like a failed answer, logged with the first frame's events.
            w->backend_->SetChoice("software: could not ask OpenGL");
            w->probeFailure_ = why;
        }
    }
    Screen::SetSize(w->PixelWidth(), w->PixelHeight(), w->DpiScale());
    Screen::SetFullScreenFlag(w->IsFullScreen());
    return w;
}

void Window::ServiceRendererProbe() {
    if (probeFailure_) {
        RendererProbeAnswer failed;
        failed.reason = std::move(*probeFailure_);
        probeFailure_.reset();
        TakeRendererAnswer(failed);
    }
    if (!probe_) return;
    if (std::optional<ChildProcess::Result> r = probe_->Poll(); r && !probeAnswered_) {
        probeAnswered_ = true;
        TakeRendererAnswer(ParseRendererProbeAnswer(*r));
    }
    // A child killed at its time-out can take a moment to go: it is reaped here.
    if (probeAnswered_ && probe_->Reaped()) probe_.reset();
}

// The renderer lines are the window's report, not the game's debug chatter: the answer
// comes after the start-up screen has switched the debug log off, and still reaches the
// event log (and standard error, for a warning).
void Window::TakeRendererAnswer(const RendererProbeAnswer& answer) {
    switch (answer.kind) {
        case RendererProbeAnswer::Kind::Software:
            probeCache_.Write(probeKey_, true);
            backend_->SetChoice("software: OpenGL is " + answer.glRenderer);
            Debug::Report(LogLevel::Info, "Renderer: " + backend_->Choice());
            break;
        case RendererProbeAnswer::Kind::Accelerated:
            // Remembered first, so the switch takes the accelerated renderer; making it
            // reads the string again and falls back if this process sees otherwise.
            probeCache_.Write(probeKey_, false);
            SwitchRenderer(RendererMode::Auto);
            if (backend_) Debug::Report(LogLevel::Info, "Renderer: " + backend_->Choice());
            break;
        case RendererProbeAnswer::Kind::Failed:
            // A guess is not remembered: the next launch asks again.
            backend_->SetChoice("software: could not ask OpenGL");
            Debug::Report(LogLevel::Warning,
                          "Renderer: software: could not ask OpenGL (" + answer.reason + "); asking again next launch");
            break;
    }
}

void Window::SwitchRenderer(RendererMode mode) {
    std::string error;
    // A window has one renderer at a time: the old one goes first, with its uploads.
    backend_.reset();
    backend_ = SdlRenderBackend::ForWindow(window_, vsync_, &error, mode, probeCache_);
    if (!backend_) backend_ = SdlRenderBackend::ForWindow(window_, vsync_, &error, RendererMode::Software);
    if (!backend_) {
        Debug::Report(LogLevel::Error, "Renderer: none: " + error);
        return;
    }
    Screen::SetSize(PixelWidth(), PixelHeight(), DpiScale());
}

void Window::DrawFrame(DrawList& list) {
    if (!backend_) return;
    Screen::SetSize(PixelWidth(), PixelHeight(), DpiScale());
    RenderSystem& rs = RenderSystem::Get();
    rs.BuildFrame(list, Screen::Width(), Screen::Height(), Screen::DpiScale());
    backend_->Draw(list, rs.ClearColor());
}

int Window::PixelWidth() const { return backend_ ? backend_->Width() : 0; }
int Window::PixelHeight() const { return backend_ ? backend_->Height() : 0; }

float Window::DpiScale() const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    return ww > 0 ? float(PixelWidth()) / float(ww) : 1.0f;
}

float Window::ToPixels() const { return DpiScale(); }

bool Window::IsFullScreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::ToggleFullScreen() {
    SDL_SetWindowFullscreen(window_, IsFullScreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    Screen::SetFullScreenFlag(IsFullScreen());
}

int Window::FingerIndex(long long fingerId, bool create) {
    auto it = fingers_.find(fingerId);
    if (it != fingers_.end()) return it->second;
    if (!create) return -1;
    // The lowest free id, as phones number their touches.
    int id = 0;
    for (bool used = true; used;) {
        used = false;
        for (auto& [k, v] : fingers_)
            if (v == id) {
                used = true;
                ++id;
                break;
            }
    }
    fingers_[fingerId] = id;
    return id;
}

void Window::HandleEvent(const SDL_Event& e) {
    float k = ToPixels();
    switch (e.type) {
        case SDL_QUIT:
            closed_ = true;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    Screen::SetSize(PixelWidth(), PixelHeight(), DpiScale());
                    if (backend_) backend_->Invalidate();
                    break;
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_EXPOSED:
                    // What the window showed may be gone: the next frame is drawn whole.
                    if (backend_) backend_->Invalidate();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    focused_ = false;
                    AppPause::Notify(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    focused_ = true;
                    AppPause::Notify(false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    minimized_ = true;
                    AppPause::Notify(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    minimized_ = false;
                    if (backend_) backend_->Invalidate();
                    if (focused_) AppPause::Notify(false);
                    break;
                default:
                    break;
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            // The frame kept in a render target is lost with it.
            if (backend_) backend_->Invalidate();
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                         : e.button.button == SDL_BUTTON_RIGHT  ? 1
                         : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                : -1;
            if (button < 0) break;
            Vec2 p{float(e.button.x) * k, float(e.button.y) * k};
            if (e.type == SDL_MOUSEBUTTONDOWN)
                Input::PointerDown(p, button);
            else
                Input::PointerUp(p, button);
            break;
        }
        case SDL_MOUSEWHEEL: {
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            Input::Scroll({float(e.wheel.x) * flip, float(e.wheel.y) * flip});
            break;
        }
        case SDL_MOUSEMOTION:
            Input::PointerMove({float(e.motion.x) * k, float(e.motion.y) * k});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            bool down = e.type == SDL_FINGERDOWN;
            int id = FingerIndex(static_cast<long long>(e.tfinger.fingerId), down);
            if (id < 0) break;
            Touch t;
            t.fingerId = id;
            t.position = {e.tfinger.x * float(PixelWidth()), e.tfinger.y * float(PixelHeight())};
            t.phase = down ? TouchPhase::Began : e.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved;
            Input::TouchEvent(t);
            if (e.type == SDL_FINGERUP) fingers_.erase(static_cast<long long>(e.tfinger.fingerId));
            break;
        }
        case SDL_KEYDOWN:
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_F11) {
                ToggleFullScreen();
            } else if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
                Input::Back();
            }
            Input::Key(int(e.key.keysym.sym));
            break;
        default:
            break;
    }
}

namespace {
// The pointer a press or release belongs to: mouse buttons by number, fingers by id
// (kept apart by the sign); 0 for every other event.
long long PointerKey(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return -1 - static_cast<long long>(e.button.button);
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
            return 1 + (static_cast<long long>(e.tfinger.fingerId) & 0x3fffffffffffffffLL);
        default:
            return 0;
    }
}
}  // namespace

void Window::Pump(const SDL_Event& e) {
    // Once one event waits, everything after it waits too, so the order holds.
    if (!held_->events.empty()) {
        held_->events.push_back(e);
        return;
    }
    const long long key = PointerKey(e);
    if (key != 0 && !changed_.insert(key).second) {
        held_->events.push_back(e);
        return;
    }
    HandleEvent(e);
}

bool Window::PollEvents() {
    ServiceRendererProbe();
    changed_.clear();
    std::deque<SDL_Event> waiting;
    waiting.swap(held_->events);
    for (const SDL_Event& e : waiting) Pump(e);
    SDL_Event e;
    while (SDL_PollEvent(&e)) Pump(e);
    return !closed_;
}

int Window::RefreshRate() const {
    SDL_DisplayMode mode;
    int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60;
}

}  // namespace engine
