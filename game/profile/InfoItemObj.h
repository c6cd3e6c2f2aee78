#pragma once
// One decor item.
#include <cstdint>

namespace game {

struct InfoItemObj {
    int32_t price = 0;  // coins; 0 or less: unlocked by a rewarded advert
};

}  // namespace game
