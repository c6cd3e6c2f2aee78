#include "engine/render/internal/SubBufferPresent.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstring>

namespace engine {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

// GLX's own entry points, looked up through SDL (it loaded the library): the program
// links no OpenGL and no X library of its own.
using GlxQueryExtensionsString = const char* (*)(Display*, int);
using GlxCopySubBuffer = void (*)(Display*, ::Window, int, int, int, int);
using XGetGeometryFn = int (*)(Display*, ::Window, ::Window*, int*, int*, unsigned*, unsigned*, unsigned*, unsigned*);

// Whether the space-separated `list` holds `name` whole (not as a prefix of another).
bool ListsExtension(const char* list, const char* name) {
    const size_t n = std::strlen(name);
    for (const char* p = list; p && *p;) {
        while (*p == ' ') ++p;
        const char* end = std::strchr(p, ' ');
        const size_t len = end ? size_t(end - p) : std::strlen(p);
        if (len == n && std::strncmp(p, name, n) == 0) return true;
        p += len;
    }
    return false;
}

class GlxSubBufferPresent final : public SubBufferPresent {
public:
    GlxSubBufferPresent(SDL_Window* window, SDL_GLContext context, Display* display, ::Window drawable,
                        GlxCopySubBuffer copy, XGetGeometryFn geometry)
        : window_(window),
          context_(context),
          display_(display),
          drawable_(drawable),
          copy_(copy),
          geometry_(geometry) {}

    bool Show(const ClipRect* rects, int count) override {
        // The copy flushes and waits for the current context's drawing: it must be ours
        // (another window's renderer may have drawn last).
        if (SDL_GL_GetCurrentContext() != context_) SDL_GL_MakeCurrent(window_, context_);
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window_, &w, &h);
        // The driver sizes the back buffer to the window only when it is first drawn after
        // a swap (Mesa's software driver), so one never swapped keeps the size it had; a
        // copy larger than it is an X error that ends the program. After a resize, swap
        // once; the frame after, drawn into a buffer made at the window's size on the X
        // server, is trusted once that size is the one SDL reports too.
        if (!known_ || w != bufferW_ || h != bufferH_) {
            unsigned sw = 0, sh = 0;
            if (known_ || !ServerSize(&sw, &sh) || int(sw) != w || int(sh) != h) {
                known_ = false;
                SDL_GL_SwapWindow(window_);
                return false;
            }
            known_ = true;
            bufferW_ = w;
            bufferH_ = h;
        }
        for (int i = 0; i < count; ++i) {
            const ClipRect r = rects[i].Intersect({0, 0, w, h});
            // GL counts rows from the bottom.
            if (!r.Empty()) copy_(display_, drawable_, r.x, h - (r.y + r.h), r.w, r.h);
        }
        return true;
    }
    const char* Name() const override { return "GLX_MESA_copy_sub_buffer"; }

private:
    bool ServerSize(unsigned* w, unsigned* h) const {
        ::Window root = 0;
        int x = 0, y = 0;
        unsigned border = 0, depth = 0;
        return geometry_ && geometry_(display_, drawable_, &root, &x, &y, w, h, &border, &depth) != 0;
    }
    SDL_Window* window_;
    SDL_GLContext context_;
    Display* display_;
    ::Window drawable_;
    GlxCopySubBuffer copy_;
    XGetGeometryFn geometry_;
    bool known_ = false;  // the back buffer's size is bufferW_ x bufferH_
    int bufferW_ = 0, bufferH_ = 0;
};

}  // namespace
#endif

std::unique_ptr<SubBufferPresent> SubBufferPresent::For(SDL_Window* window, SDL_Renderer* renderer, std::string* why) {
    auto no = [why](const char* reason) {
        if (why) *why = reason;
        return nullptr;
    };
    SDL_RendererInfo info;
    if (!window || !renderer || SDL_GetRendererInfo(renderer, &info) != 0 || !info.name ||
        std::strcmp(info.name, "opengl") != 0)
        return no("not SDL's OpenGL renderer");
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    if (!SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return no("not an X11 window");
    // SDL's OpenGL renderer leaves its context current once made.
    SDL_GLContext context = SDL_GL_GetCurrentContext();
    if (!context || SDL_GL_GetCurrentWindow() != window) return no("the renderer's context is not current");
    // OpenGL through EGL on X11 (SDL_VIDEO_X11_FORCE_EGL) has no GLX context.
    using GlxGetCurrentContext = void* (*)();
    auto current = reinterpret_cast<GlxGetCurrentContext>(SDL_GL_GetProcAddress("glXGetCurrentContext"));
    if (!current || !current()) return no("OpenGL is not GLX");
    auto extensions = reinterpret_cast<GlxQueryExtensionsString>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    auto copy = reinterpret_cast<GlxCopySubBuffer>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
    Display* display = wm.info.x11.display;
    const char* list = extensions ? extensions(display, DefaultScreen(display)) : nullptr;
    if (!copy || !ListsExtension(list, "GLX_MESA_copy_sub_buffer")) return no("no GLX_MESA_copy_sub_buffer");
    // The X library SDL loaded, to ask the server the window's size.
    static void* x11 = SDL_LoadObject("libX11.so.6");
    auto geometry = x11 ? reinterpret_cast<XGetGeometryFn>(SDL_LoadFunction(x11, "XGetGeometry")) : nullptr;
    if (!geometry) return no("cannot ask the X server for the window's size");
    return std::make_unique<GlxSubBufferPresent>(window, context, display, wm.info.x11.window, copy, geometry);
#else
    return no("no way to show part of a window here");
#endif
}

}  // namespace engine
