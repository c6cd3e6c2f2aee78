#pragma once
// A translucent rectangle of one colour (a dimmer over the screen) blended straight into
// a 32-bit surface. SDL's software renderer blends such a fill pixel by pixel through
// its pixel-format macros, several times slower than this loop, which the compiler
// turns into vector code.
#include <cstdint>

struct SDL_Surface;

namespace engine {

// Blends r, g, b at alpha a over the pixels of `target` in x, y, w x h (cut to the
// surface): each channel becomes (c * a + d * (255 - a)) / 255, rounded, and an alpha
// channel a + d * (255 - a) / 255. False (nothing drawn) when the surface is not 32-bit.
bool BlendFill(SDL_Surface* target, int x, int y, int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a);

}  // namespace engine
