#pragma once
// SDL's software renderer copies a picture fast only when it is not scaled and not
// mirrored: scaled with smoothing it makes and frees a picture of the drawn size on
// every draw, mirrored it turns a copy through several. Such a quad is drawn instead
// from a copy made once at its drawn size and mirroring, kept with the upload
// (Texture::Upload::sized) while it is drawn; tint and alpha stay SDL's modulation, so
// the copy gives the very pixels SDL's own scaled copy would.
#include <cstdint>
#include <functional>
#include <span>

#include "engine/render/Texture.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

struct SizedCopyKey {
    int x = 0, y = 0, w = 0, h = 0;  // the part of the picture
    int width = 0, height = 0;       // drawn size
    int flip = 0;                    // SDL_RendererFlip
    // Non-zero: a copy of several parts side by side (a panel's slices, SizedCopyPart),
    // this their fingerprint; the part and mirroring above are unused then.
    uint64_t layout = 0;
};

// One part of a joined copy: a part of the picture, mirrored or not, drawn at a place
// and size inside the copy.
struct SizedCopyPart {
    int x = 0, y = 0, w = 0, h = 0;      // the part of the picture
    int dx = 0, dy = 0, dw = 0, dh = 0;  // where in the copy
    int flip = 0;
};

// The upload's entry for the key (a copy made, or a size only noted so far), or null.
Texture::SizedCopy* FindSizedCopy(Texture::Upload& upload, const SizedCopyKey& key);

// The copy of a part of the upload, made from the upload's pixels (smoothed when
// `smooth`) once the same key is drawn again within a second, or at once when mirrored;
// null until then (the caller draws it as SDL would), or when none can be made (the
// upload is not readable, or the size is out of reach). Without `pixels` the upload must
// be a streaming texture of a software renderer, whose pixels can be read; with it (the
// accelerated renderer, whose uploads cannot be read) the copy is made from the surface
// it returns, asked only when a copy is made, and is sampled without filtering.
// With `parts` (and the key's layout set), the copy holds each part at its place, scaled
// as the part alone would be; what no part covers stays clear.
SDL_Texture* SizedCopyOf(SDL_Renderer* renderer, Texture::Upload& upload, const SizedCopyKey& key, bool smooth,
                         uint64_t frame, const std::function<SDL_Surface*()>& pixels = {},
                         std::span<const SizedCopyPart> parts = {});

}  // namespace engine
