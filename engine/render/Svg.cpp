#include "engine/render/internal/Svg.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

bool IsSvgDocument(const std::string& text) {
    return text.find("<svg") != std::string::npos && text.find("</svg>") != std::string::npos;
}

SDL_Surface* RasterSvg(const std::string& svg, int width, int height) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (!rw) return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    return s;
}

}  // namespace engine
