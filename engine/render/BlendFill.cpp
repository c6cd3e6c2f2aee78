/*
 * Blends one colour over a rectangle of a 32-bit surface with integer arithmetic. The source's
 * share of each byte is worked out once, then every row is blended, four pixels at a time where
 * SSE2 is available and byte by byte for the rest. Both paths must give the same result, or a seam
 * would show where a row changes from one to the other.
 */
#include "engine/render/BlendFill.h"

#include <SDL.h>

#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

bool BlendFill(SDL_Surface* target, int x, int y, int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    if (!target || target->format->BytesPerPixel != 4) return false;
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + w, target->w), y1 = std::min(y + h, target->h);
    // Nothing left after the cut counts as success, not as an unsupported surface.
    if (x1 <= x0 || y1 <= y0) return true;
    // The colour in the surface's byte order, its alpha byte (if any) full: every byte
    // then blends the same way.
    const Uint32 mapped = SDL_MapRGBA(target->format, r, g, b, 255);
    uint8_t src[4];
    SDL_memcpy(src, &mapped, 4);
    const uint32_t keep = 255u - a;
    uint32_t add[4];
    // The 127 rounds the later division. With colour 200, alpha 128 and 100 underneath: 25600 +
    // 127 + 100 * 127 = 38427, which gives 150.
    for (int k = 0; k < 4; ++k) add[k] = uint32_t(src[k]) * a + 127;
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return false;
    auto* pixels = static_cast<uint8_t*>(target->pixels);
    auto blend = [&](uint8_t* q, int k) {
        const uint32_t v = add[k] + uint32_t(*q) * keep;
        *q = uint8_t((v + (v >> 8) + 1) >> 8);  // v / 255: exact, v stays below 65535
    };
#if defined(__SSE2__)
    // Four pixels at a time in 16-bit lanes: the same sums, the same division.
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1), keep16 = _mm_set1_epi16(short(keep));
    const __m128i add16 = _mm_setr_epi16(short(add[0]), short(add[1]), short(add[2]), short(add[3]), short(add[0]),
                                         short(add[1]), short(add[2]), short(add[3]));
    // The largest sum is 255 * 255 + 127 = 65152; adding 254 and 1 makes 65407, so an unsigned
    // 16-bit lane never wraps.
    auto div255 = [&](__m128i v) {
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), one), 8);
    };
#endif
    for (int row = y0; row < y1; ++row) {
        // Rows are pitch bytes apart, which may be more than width * 4.
        uint8_t* p = pixels + size_t(row) * size_t(target->pitch) + size_t(x0) * 4;
        int i = 0;
        const int n = x1 - x0;
#if defined(__SSE2__)
        for (; i + 4 <= n; i += 4) {
            __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i * 4));
            __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), keep16), add16);
            __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), keep16), add16);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i * 4), _mm_packus_epi16(div255(lo), div255(hi)));
        }
#endif
        // The last zero to three pixels, or the whole row without SSE2.
        for (; i < n; ++i)
            for (int k = 0; k < 4; ++k) blend(p + i * 4 + k, k);
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    return true;
}

}  // namespace engine
