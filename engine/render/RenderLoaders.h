#pragma once
// The render module's asset types by resource path (engine/assets/Resources.h):
//   Sprite    .svg .png .jpg .jpeg   "BG/3", "Candy/0"   (SVGs stay vector: rasterised at drawn size)
//   Texture   .png .jpg .jpeg        whole pictures, for raw images
//   Font      .ttf .otf              "Fonts/DejaVuSans"
//   Material  .json, or a bare image (white, that texture, tiling 1 x 1)
// A material file: {"color": "#rrggbb[aa]" | [r, g, b(, a)], "texture": "<sprite path>",
// "tiling": [x, y]}, every member optional, anything else an error.
// Called from RegisterRenderTypes(); safe to call twice.
#include <memory>
#include <string>

namespace engine {

struct Material;

void RegisterRenderLoaders();

// Parses a material file named `name` (its resource path). The texture is looked up
// under the resource root. Null with the reason when anything is wrong.
std::shared_ptr<Material> ParseMaterial(const std::string& text, const std::string& name, std::string& error);

}  // namespace engine
