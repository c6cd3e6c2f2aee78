/*
 * Puts a catalogue skin on a menu skeleton, doing nothing when the skeleton, level host or
 * catalogue is absent.
 */
#include "game/ui/SkinDresser.h"

#include "engine/motion/SkeletonGraphic.h"
#include "game/gameplay/LevelHost.h"

namespace game {

void SkinDresser::Dress(engine::SkeletonGraphic* skeleton, int id) {
    if (!skeleton) return;
    LevelHost* gm = LevelHost::Instance();
    if (!gm || !gm->data) return;
    const auto& row = gm->data->Row(ShopSkinCatalogue::kDogRow);
    // With three skins, ids 0 to 2 pass; -1 and 3 return here.
    if (id < 0 || static_cast<size_t>(id) >= row.size()) return;
    skeleton->SetSkin(row[static_cast<size_t>(id)].idSkin);
    skeleton->SetToSetupPose();
}

}  // namespace game
