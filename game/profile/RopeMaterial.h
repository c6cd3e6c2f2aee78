#pragma once
// The materials the dog's nose is drawn with, one entry per dog skin. Each names the
// resource path of its texture ("Sprites/Dog/Rope/rope_classic"); the nose builds
// its line material from it.
#include <memory>
#include <string>
#include <vector>

namespace game {

struct RopeMaterial {
    std::vector<std::string> materials;

    // The list asset ("Catalogues/RopeMaterials"): {"ropeMaterials":[{"materials":[..]}]}.
    static std::shared_ptr<std::vector<RopeMaterial>> ListFromJson(const std::string& text, std::string& error);
    // Its resource loader (".json").
    static void RegisterType();
};

}  // namespace game
