#pragma once
// One decor type of the decor catalogue; item ids are positions in infoItemObjs.
#include <cstdint>
#include <string>
#include <vector>

#include "game/profile/InfoItemObj.h"

namespace game {

struct DataItemObj {
    std::string name;
    int32_t ID = 0;
    std::vector<InfoItemObj> infoItemObjs;
};

}  // namespace game
