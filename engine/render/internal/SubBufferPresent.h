#pragma once
// Shows rectangles of an OpenGL window's back buffer on screen without swapping
// (GLX_MESA_copy_sub_buffer on X11). A buffer that is never swapped keeps its pixels,
// so a frame can be drawn straight into it where it changed and only those rectangles
// copied to the window, instead of keeping the frame in a texture, copying it over the
// whole back buffer and swapping every frame.
#include <memory>
#include <string>

#include "engine/render/DrawList.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class SubBufferPresent {
public:
    virtual ~SubBufferPresent() = default;
    // For SDL's OpenGL renderer of `window`, made just now (its context still current);
    // null, with `why` set, where the platform cannot (not X11, not GLX, no extension).
    static std::unique_ptr<SubBufferPresent> For(SDL_Window* window, SDL_Renderer* renderer, std::string* why);
    // Copies the rectangles (target pixels, origin top-left) of the back buffer to the
    // window, once what the renderer queued has been drawn. False when it could not (the
    // window was resized, its buffer may be another size): the frame was swapped
    // instead, and the back buffer no longer holds it, so the next one is drawn whole.
    virtual bool Show(const ClipRect* rects, int count) = 0;
    // How it shows them, for the log ("GLX_MESA_copy_sub_buffer").
    virtual const char* Name() const = 0;
};

}  // namespace engine
