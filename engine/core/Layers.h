#pragma once
// The 32 object layers and layer masks. Names come from the project settings
// (physics reads its collision matrix there too); unnamed layers are "".
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

namespace engine {

struct LayerMask {
    uint32_t value = 0;
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
    static constexpr LayerMask Everything() { return {0xffffffffu}; }
    static constexpr LayerMask Of(int layer) { return {layer >= 0 && layer < 32 ? (1u << layer) : 0u}; }
    constexpr bool operator==(const LayerMask&) const = default;
};

class Layers {
public:
    static constexpr int kCount = 32;
    // -1 for an unknown name.
    static int NameToLayer(const std::string& name);
    static const std::string& LayerToName(int layer);
    static void SetName(int layer, const std::string& name);
    // Mask of several layer names; unknown names are skipped.
    static LayerMask GetMask(std::initializer_list<std::string> names);
    // Back to the built-in names ("Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI").
    static void ResetNames();
};

}  // namespace engine
