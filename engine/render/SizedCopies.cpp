#include "engine/render/SizedCopies.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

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

SDL_Texture* Make(SDL_Renderer* renderer, SDL_Texture* from, const SizedCopyKey& key, bool smooth) {
    const int width = key.width, height = key.height;
    Uint32 format = 0;
    int access = 0, w = 0, h = 0;
    if (SDL_QueryTexture(from, &format, &access, &w, &h) != 0 || access != SDL_TEXTUREACCESS_STREAMING ||
        SDL_BYTESPERPIXEL(format) != 4)
        return nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(from, nullptr, &pixels, &pitch) != 0) return nullptr;
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, pitch, format);
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format);
    SDL_Texture* out = nullptr;
    if (src && dst) {
        SDL_Rect p{key.x, key.y, key.w, key.h};
        const bool same = key.w == width && key.h == height;
        const int rc =
            same || !smooth ? SDL_SoftStretch(src, &p, dst, nullptr) : SDL_SoftStretchLinear(src, &p, dst, nullptr);
        if (rc == 0) {
            Mirror(dst, key.flip);
            out = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, width, height);
            if (out && SDL_UpdateTexture(out, nullptr, dst->pixels, dst->pitch) != 0) {
                SDL_DestroyTexture(out);
                out = nullptr;
            }
        }
    }
    SDL_UnlockTexture(from);
    if (src) SDL_FreeSurface(src);
    if (dst) SDL_FreeSurface(dst);
    if (out) {
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        SDL_GetTextureBlendMode(from, &mode);
        SDL_SetTextureBlendMode(out, mode);
    }
    return out;
}
}  // namespace

Texture::SizedCopy* FindSizedCopy(Texture::Upload& upload, const SizedCopyKey& key) {
    for (Texture::SizedCopy& s : upload.sized)
        if (s.x == key.x && s.y == key.y && s.w == key.w && s.h == key.h && s.width == key.width &&
            s.height == key.height && s.flip == key.flip)
            return &s;
    return nullptr;
}

SDL_Texture* SizedCopyOf(SDL_Renderer* renderer, Texture::Upload& upload, const SizedCopyKey& key, bool smooth,
                         uint64_t frame) {
    if (!upload.texture || key.width <= 0 || key.height <= 0 || long(key.width) * long(key.height) > kMaxPixels)
        return nullptr;
    if (Texture::SizedCopy* s = FindSizedCopy(upload, key)) {
        // Drawn again within a second: a quad that stays, or a pulse that comes back to
        // this size, worth a copy (a tween's steps are each drawn once).
        if (!s->texture && s->lastUsed != frame && s->lastUsed + kStaleFrames >= frame)
            s->texture = Make(renderer, upload.texture, key, smooth);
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
    SDL_Texture* made = key.flip ? Make(renderer, upload.texture, key, smooth) : nullptr;
    sized.push_back({key.x, key.y, key.w, key.h, key.width, key.height, key.flip, made, frame});
    return made;
}

}  // namespace engine
