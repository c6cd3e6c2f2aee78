#pragma once
// The nose is drawn in the materials of the skin in use, named by resource path
// ("Materials/Rope/Golden"). A material file is JSON: {"color": "#rrggbb[aa]" or
// [r, g, b, a], "tiling": [x, y]}.
#include <memory>
#include <string>
#include <vector>

namespace engine {
struct Material;
}

namespace game {

struct RopeMaterials {
    // One material per name; a name that does not load gives a plain white material
    // of that name, so the nose is still drawn.
    static std::vector<std::shared_ptr<engine::Material>> Resolve(const std::vector<std::string>& names);
    // Parses a material file; null with the reason.
    static std::shared_ptr<engine::Material> FromJson(const std::string& text, const std::string& name,
                                                      std::string& error);
    // Registers the loader when no other module has one.
    static void RegisterLoader();
};

}  // namespace game
