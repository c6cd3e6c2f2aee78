#pragma once
// One row of the skin catalogue: row 0 dog skins, row 1 toilets.
#include <vector>

#include "game/profile/InfoItem.h"
#include "game/profile/eTabSkin.h"

namespace game {

struct DataItem {
    game::eTabSkin eTabSkin = game::eTabSkin::Dog;
    std::vector<InfoItem> infoItems;
};

}  // namespace game
