#pragma once
// The dog-skin and toilet catalogue asset ("Catalogues/ShopSkinCatalogue").
// Ids are positions in the rows.
#include <memory>
#include <string>
#include <vector>

#include "game/profile/DataItem.h"

namespace game {

struct ShopSkinCatalogue {
    std::vector<DataItem> dataItems;

    static constexpr int kDogRow = 0;
    static constexpr int kToiletRow = 1;
    // The row's items; empty when the row is missing.
    const std::vector<InfoItem>& Row(int row) const;

    // Null with `error` naming the bad member.
    static std::shared_ptr<ShopSkinCatalogue> FromJson(const std::string& text, std::string& error);
    // Its resource loader (".json").
    static void RegisterType();
};

}  // namespace game
