#pragma once
// A decor item picked for the free decor offer. Note the names: idRoom is the item id
// within its type, idItem the decor type.
#include <cstdint>

namespace game {

struct ItemDecorRewardData {
    int32_t idRoom = 0;
    int32_t idItem = 0;
    ItemDecorRewardData() = default;
    ItemDecorRewardData(int32_t room, int32_t item) : idRoom(room), idItem(item) {}
};

}  // namespace game
