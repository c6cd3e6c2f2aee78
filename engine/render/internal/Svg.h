#pragma once
// SVG documents through the image library, for the render module's own loaders (the
// sprite and the material texture); other modules load sprites by resource path.
#include <string>

struct SDL_Surface;

namespace engine {

// True when the text looks like an SVG document at all (<svg> ... </svg>); the
// rasteriser is never handed anything else, since it leaks on some broken input.
bool IsSvgDocument(const std::string& text);
// The document rasterised at `width` x `height` (0, 0: its own size); null when the
// image library cannot read it (IMG_GetError says why). The caller frees the surface.
SDL_Surface* RasterSvg(const std::string& svg, int width, int height);
// The document's own size in pixels, and proof that it parses: from the width and height
// of its <svg> element with a raster a few pixels wide (rasterising a full-screen picture
// at its own size only to learn that size cost megabytes and milliseconds per file),
// else from a raster at its own size. False when the image library cannot read it.
bool ProbeSvg(const std::string& svg, int& width, int& height);

}  // namespace engine
