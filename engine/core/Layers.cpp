/*
 * Keeps one program-wide table of layer names, filled on first use; masks are built through the
 * name lookup, so a rename affects later masks but not existing ones.
 */
#include "engine/core/Layers.h"

namespace engine {

namespace {
std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names = [] {
        std::array<std::string, Layers::kCount> n{};
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

int Layers::NameToLayer(const std::string& name) {
    // Unnamed slots hold "", so an empty name would otherwise match the first of them, layer 3 by
    // default.
    if (name.empty()) return -1;
    auto& n = Names();
    for (int i = 0; i < kCount; ++i)
        if (n[static_cast<size_t>(i)] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    static const std::string none;
    if (layer < 0 || layer >= kCount) return none;
    return Names()[static_cast<size_t>(layer)];
}

void Layers::SetName(int layer, const std::string& name) {
    if (layer < 0 || layer >= kCount) return;
    Names()[static_cast<size_t>(layer)] = name;
}

LayerMask Layers::GetMask(std::initializer_list<std::string> names) {
    LayerMask m;
    for (auto& n : names) {
        int l = NameToLayer(n);
        // With the built-in names, "Default" and "UI" give 1 | 32 = 33.
        if (l >= 0) m.value |= 1u << l;
    }
    return m;
}

void Layers::ResetNames() {
    auto& n = Names();
    // Empties every slot first, so names set at other indices do not survive.
    n = {};
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
}

}  // namespace engine
