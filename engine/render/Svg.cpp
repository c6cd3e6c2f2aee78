/*
 * Recognises SVG text, rasterises it to an SDL surface and finds the pixel size it asks for.
 * Probing reads width and height from the opening tag when it can, then rasterises only a
 * thumbnail to prove that the document loads. Otherwise it rasterises at the natural size and
 * takes the surface's dimensions. Surfaces made while probing are freed there, while RasterSvg
 * hands its surface to the caller to free.
 */
#include "engine/render/internal/Svg.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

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

namespace {
// A plain length attribute (`name="12.5"`, `name='12.5px'`) of the tag.
bool LengthAttribute(const std::string& tag, const std::string& name, float& value) {
    const std::string key = name + "=";
    for (size_t at = tag.find(key); at != std::string::npos; at = tag.find(key, at + 1)) {
        if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;  // not stroke-width
        const size_t q = at + key.size();
        if (q >= tag.size() || (tag[q] != '"' && tag[q] != '\'')) return false;
        const char quote = tag[q];
        const char* begin = tag.c_str() + q + 1;
        char* end = nullptr;
        value = std::strtof(begin, &end);
        if (end == begin) return false;
        // Only a bare number or px passes: "100%" stops at the percent sign and returns false,
        // which sends ProbeSvg to the natural-size path.
        return *end == quote || (end[0] == 'p' && end[1] == 'x' && end[2] == quote);
    }
    return false;
}
}  // namespace

bool ProbeSvg(const std::string& svg, int& width, int& height) {
    const size_t open = svg.find("<svg");
    const size_t close = open == std::string::npos ? std::string::npos : svg.find('>', open);
    float w = 0, h = 0;
    if (close != std::string::npos) {
        const std::string tag = svg.substr(open, close - open);
        if (LengthAttribute(tag, "width", w) && LengthAttribute(tag, "height", h) && w >= 1 && h >= 1 && w <= 16384 &&
            h <= 16384) {
            // A 300 by 150 document is tried at 8 by 4, as 8 * 150 / 300 is 4. The lower bound of
            // 1 keeps a row for very wide pictures.
            const int pw = std::min(8, static_cast<int>(std::ceil(w)));
            const int ph = std::max(1, static_cast<int>(std::lround(pw * h / w)));
            SDL_Surface* s = RasterSvg(svg, pw, ph);
            if (!s) return false;
            SDL_FreeSurface(s);
            // Rounded up, so a width of 12.5 reports 13 and the last partial pixel has room.
            width = static_cast<int>(std::ceil(w));
            height = static_cast<int>(std::ceil(h));
            return true;
        }
    }
    SDL_Surface* s = RasterSvg(svg, 0, 0);
    if (!s) return false;
    width = s->w;
    height = s->h;
    SDL_FreeSurface(s);
    return width > 0 && height > 0;
}

}  // namespace engine
