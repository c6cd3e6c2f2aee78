/*
 * Copies what an X11 window shows into packed pixels. SDL supplies the display connection and
 * window handle, XGetImage fetches the picture, and the image's channel masks guide the reordering
 * of each pixel.
 */
#include "engine/render/XWindowPixels.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstring>

std::vector<uint32_t> ReadXWindowPixels(SDL_Window* window, int width, int height) {
#if defined(SDL_VIDEO_DRIVER_X11)
    // The X library SDL loaded; the tests link none of their own.
    using GetImage = XImage* (*)(Display*, ::Window, int, int, unsigned, unsigned, unsigned long, int);
    // Both statics are set once per process, so a failed lookup is remembered too, and the library
    // stays loaded.
    static void* lib = SDL_LoadObject("libX11.so.6");
    static auto getImage = lib ? reinterpret_cast<GetImage>(SDL_LoadFunction(lib, "XGetImage")) : nullptr;
    SDL_SysWMinfo wm;
    // SDL needs the version filled in before the call that reads it.
    SDL_VERSION(&wm.version);
    if (!getImage || !SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return {};
    // Asks for all planes as whole pixels. The rectangle must lie inside a viewable window, or the
    // X server answers with a BadMatch error.
    XImage* image =
        getImage(wm.info.x11.display, wm.info.x11.window, 0, 0, unsigned(width), unsigned(height), ~0ul, ZPixmap);
    if (!image) return {};
    std::vector<uint32_t> px;
    if (image->bits_per_pixel == 32) {
        px.resize(size_t(width) * size_t(height));
        // Shifts by the number of zero bits below the mask: with mask 0xff0000, pixel 0x123456
        // gives 0x12. A zero mask skips the loop, which would otherwise never end.
        auto channel = [](uint32_t p, unsigned long mask) {
            int shift = 0;
            while (mask && !(mask & 1)) mask >>= 1, ++shift;
            return uint8_t((p >> shift) & 0xff);
        };
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                uint32_t p = 0;
                std::memcpy(&p, image->data + y * image->bytes_per_line + x * 4, 4);
                const uint8_t rgba[4] = {channel(p, image->red_mask), channel(p, image->green_mask),
                                         channel(p, image->blue_mask), 255};
                std::memcpy(&px[size_t(y) * size_t(width) + size_t(x)], rgba, 4);
            }
    }
    // Calls through the image's own function pointer, so no Xlib symbol has to be linked.
    image->f.destroy_image(image);
    return px;
#else
    (void)window, (void)width, (void)height;
    return {};
#endif
}
