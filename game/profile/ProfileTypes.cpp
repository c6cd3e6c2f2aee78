/*
 * Registers the loaders of the three profile catalogues, so it must run before those assets are
 * loaded.
 */
#include "game/profile/ProfileTypes.h"

#include "game/profile/ItemDecorCatalogue.h"
#include "game/profile/RopeMaterial.h"
#include "game/profile/ShopSkinCatalogue.h"

namespace game {

void RegisterProfileTypes() {
    ShopSkinCatalogue::RegisterType();
    ItemDecorCatalogue::RegisterType();
    RopeMaterial::RegisterType();
}

}  // namespace game
