#pragma once
// SDL's software renderer copies a picture fast only when it is not scaled and not
// mirrored: scaled with smoothing it makes and frees a picture of the drawn size on
// every draw, mirrored it turns a copy through several. A quad drawn scaled or mirrored
// is drawn instead from a copy made once at its drawn size, kept with the upload
// (Texture::Upload::sized) while it is drawn.
#include <cstdint>

#include "engine/render/Texture.h"

struct SDL_Renderer;
struct SDL_Rect;

namespace engine {

// The copy of `part` of the upload at `width` x `height` with `flip` (SDL_RendererFlip),
// made from the upload's pixels when it is new (smoothed when `smooth`); null when none
// can be made (the upload is not readable, or the size is out of reach). The upload must
// be a streaming texture of a software renderer, whose pixels can be read.
SDL_Texture* SizedCopyOf(SDL_Renderer* renderer, Texture::Upload& upload, const SDL_Rect& part, int width, int height,
                         int flip, bool smooth, uint64_t frame);

}  // namespace engine
