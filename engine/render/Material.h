#pragma once
// How a line (or any mesh renderer) is coloured: a tint and an optional texture,
// repeated `tiling` times per unit of its u axis.
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class Texture;

struct Material {
    std::string name;
    Color color = Color::White();
    std::shared_ptr<Texture> texture;
    Vec2 tiling{1, 1};

    static std::shared_ptr<Material> Make(Color c, std::shared_ptr<Texture> tex = nullptr, std::string n = {}) {
        auto m = std::make_shared<Material>();
        m->color = c;
        m->texture = std::move(tex);
        m->name = std::move(n);
        return m;
    }
};

}  // namespace engine
