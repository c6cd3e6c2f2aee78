#pragma once
// The decor catalogue asset ("Catalogues/ItemDecorCatalogue"): one row per decor type,
// at most six (the profile keeps six types).
#include <memory>
#include <string>
#include <vector>

#include "game/profile/DataItemObj.h"

namespace game {

struct ItemDecorCatalogue {
    std::vector<DataItemObj> dataRoomObjs;

    static constexpr int kMaxTypes = 6;
    static std::shared_ptr<ItemDecorCatalogue> FromJson(const std::string& text, std::string& error);
    // Its resource loader (".json").
    static void RegisterType();
};

}  // namespace game
