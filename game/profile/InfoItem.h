#pragma once
// One dog skin or toilet of the skin catalogue.
#include <cstdint>
#include <string>

namespace game {

struct InfoItem {
    std::string idSkin;  // skin name in the dog's and the mouth's skeleton data
    std::string name;    // display name
    int32_t price = 0;   // coins; 0 or less: unlocked by a rewarded advert
};

}  // namespace game
