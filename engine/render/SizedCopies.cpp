#include "engine/render/SizedCopies.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <functional>

namespace engine {
namespace {
// A nine-slice panel drawn at a few sizes needs nine a size, and one that pulses a few
// sizes more.
constexpr size_t kMaxCopies = 64;
constexpr uint64_t kStaleFrames = 60;
// Larger than any target this game draws to; such a quad is drawn the slow way.
constexpr long kMaxPixels = 4096L * 4096L;

void Mirror(SDL_Surface* s, int flip) {
    auto* px = static_cast<uint8_t*>(s->pixels);
    if (flip & SDL_FLIP_HORIZONTAL)
        for (int y = 0; y < s->h; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(px + size_t(y) * size_t(s->pitch));
            std::reverse(row, row + s->w);
        }
    if (flip & SDL_FLIP_VERTICAL)
        for (int y = 0; y < s->h / 2; ++y)
            std::swap_ranges(px + size_t(y) * size_t(s->pitch), px + size_t(y) * size_t(s->pitch) + size_t(s->w) * 4,
                             px + size_t(s->h - 1 - y) * size_t(s->pitch));
}

// One part of `src` scaled and mirrored into `dst` at the part's place.
bool Draw(SDL_Surface* src, const SizedCopyPart& part, SDL_Surface* dst, bool smooth) {
    SDL_Rect p{part.x, part.y, part.w, part.h};
    const bool same = part.w == part.dw && part.h == part.dh;
    const bool whole = part.dx == 0 && part.dy == 0 && part.dw == dst->w && part.dh == dst->h;
    SDL_Surface* at = whole ? dst : SDL_CreateRGBSurfaceWithFormat(0, part.dw, part.dh, 32, dst->format->format);
    if (!at) return false;
    const int rc =
        same || !smooth ? SDL_SoftStretch(src, &p, at, nullptr) : SDL_SoftStretchLinear(src, &p, at, nullptr);
    if (rc == 0) Mirror(at, part.flip);
    if (rc == 0 && !whole) {
        const auto* from = static_cast<const uint8_t*>(at->pixels);
        auto* to = static_cast<uint8_t*>(dst->pixels);
        for (int y = 0; y < part.dh; ++y)
            std::memcpy(to + size_t(part.dy + y) * size_t(dst->pitch) + size_t(part.dx) * 4,
                        from + size_t(y) * size_t(at->pitch), size_t(part.dw) * 4);
    }
    if (!whole) SDL_FreeSurface(at);
    return rc == 0;
}

// The copy of `src` (any 32-bit surface) at the key's size, its parts drawn in it, a
// texture of the renderer in the surface's format with the given blending; null when
// none can be made.
SDL_Texture* MakeFrom(SDL_Renderer* renderer, SDL_Surface* src, const SizedCopyKey& key,
                      std::span<const SizedCopyPart> parts, bool smooth, SDL_BlendMode mode) {
    if (!src || src->format->BytesPerPixel != 4) return nullptr;
    const Uint32 format = src->format->format;
    // Made clear: what no part covers shows what is under the copy.
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, key.width, key.height, 32, format);
    SDL_Texture* out = nullptr;
    if (dst) {
        bool drawn = true;
        for (const SizedCopyPart& part : parts) {
            const bool inside = part.x >= 0 && part.y >= 0 && part.w > 0 && part.h > 0 && part.x + part.w <= src->w &&
                                part.y + part.h <= src->h && part.dx >= 0 && part.dy >= 0 && part.dw > 0 &&
                                part.dh > 0 && part.dx + part.dw <= key.width && part.dy + part.dh <= key.height;
            if (!(drawn = inside && Draw(src, part, dst, smooth))) break;
        }
        if (drawn) {
            out = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, key.width, key.height);
            if (out && SDL_UpdateTexture(out, nullptr, dst->pixels, dst->pitch) != 0) {
                SDL_DestroyTexture(out);
                out = nullptr;
            }
        }
        SDL_FreeSurface(dst);
    }
    if (out) SDL_SetTextureBlendMode(out, mode);
    return out;
}

SDL_Texture* Make(SDL_Renderer* renderer, SDL_Texture* from, const SizedCopyKey& key, bool smooth,
                  const std::function<SDL_Surface*()>& pixels, std::span<const SizedCopyPart> joined) {
    const SizedCopyPart single{key.x, key.y, key.w, key.h, 0, 0, key.width, key.height, key.flip};
    const std::span<const SizedCopyPart> parts = joined.empty() ? std::span<const SizedCopyPart>(&single, 1) : joined;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(from, &mode);
    if (pixels) {
        SDL_Texture* out = MakeFrom(renderer, pixels(), key, parts, smooth, mode);
        // Drawn a texel a pixel: the filter would only cost.
        if (out) SDL_SetTextureScaleMode(out, SDL_ScaleModeNearest);
        return out;
    }
    Uint32 format = 0;
    int access = 0, w = 0, h = 0;
    if (SDL_QueryTexture(from, &format, &access, &w, &h) != 0 || access != SDL_TEXTUREACCESS_STREAMING ||
        SDL_BYTESPERPIXEL(format) != 4)
        return nullptr;
    void* locked = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(from, nullptr, &locked, &pitch) != 0) return nullptr;
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(locked, w, h, 32, pitch, format);
    SDL_Texture* out = src ? MakeFrom(renderer, src, key, parts, smooth, mode) : nullptr;
    SDL_UnlockTexture(from);
    if (src) SDL_FreeSurface(src);
    return out;
}
}  // namespace

Texture::SizedCopy* FindSizedCopy(Texture::Upload& upload, const SizedCopyKey& key) {
    for (Texture::SizedCopy& s : upload.sized)
        if (s.x == key.x && s.y == key.y && s.w == key.w && s.h == key.h && s.width == key.width &&
            s.height == key.height && s.flip == key.flip && s.layout == key.layout)
            return &s;
    return nullptr;
}

SDL_Texture* SizedCopyOf(SDL_Renderer* renderer, Texture::Upload& upload, const SizedCopyKey& key, bool smooth,
                         uint64_t frame, const std::function<SDL_Surface*()>& pixels,
                         std::span<const SizedCopyPart> parts) {
    if (!upload.texture || key.width <= 0 || key.height <= 0 || long(key.width) * long(key.height) > kMaxPixels)
        return nullptr;
    if (Texture::SizedCopy* s = FindSizedCopy(upload, key)) {
        // Drawn again within a second: a quad that stays, or a pulse that comes back to
        // this size, worth a copy (a tween's steps are each drawn once).
        if (!s->texture && s->lastUsed != frame && s->lastUsed + kStaleFrames >= frame)
            s->texture = Make(renderer, upload.texture, key, smooth, pixels, parts);
        s->lastUsed = frame;
        return s->texture;
    }
    auto& sized = upload.sized;
    // Sizes not drawn for a second were a tween's steps or a screen left behind.
    if (frame > kStaleFrames) Texture::DropSizedCopies(upload, frame - kStaleFrames);
    if (sized.size() >= kMaxCopies) {
        // The one drawn longest ago goes, a size only noted before a copy made: a tween
        // noting a size a frame must not push out the copies of what stands still.
        auto oldest = std::min_element(sized.begin(), sized.end(), [](const auto& a, const auto& b) {
            return (a.texture != nullptr) != (b.texture != nullptr) ? a.texture == nullptr : a.lastUsed < b.lastUsed;
        });
        if (oldest->texture) SDL_DestroyTexture(oldest->texture);
        sized.erase(oldest);
    }
    // A size seen for the first time is only noted (a particle, a tween's step change
    // size every frame), unless SDL could not draw it itself: mirrored.
    SDL_Texture* made = key.flip && !key.layout ? Make(renderer, upload.texture, key, smooth, pixels, parts) : nullptr;
    sized.push_back({key.x, key.y, key.w, key.h, key.width, key.height, key.flip, key.layout, made, frame});
    return made;
}

}  // namespace engine
