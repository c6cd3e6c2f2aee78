#pragma once
// The level map: {"levels":[{"level":1,"prefab":1}, ...]}.
#include <vector>

#include "game/remote/LevelData.h"

namespace game {

struct LevelConfig {
    std::vector<LevelData> levels;
};

}  // namespace game
