#pragma once
// One row of the level map. Row i serves level i + 1; `level` is carried, never read.
#include <cstdint>

namespace game {

struct LevelData {
    int32_t level = 0;
    int32_t prefab = 0;  // template number: "Levels/Level" + prefab
    LevelData() = default;
    LevelData(int32_t l, int32_t p) : level(l), prefab(p) {}
};

}  // namespace game
