/*
 * Gathers the folder's type registrations into one call. The JSON records go first, and the
 * presenter base goes ahead of the presenters that name it as their base; a new type needs its own
 * line here.
 */
#include "game/crosspromo/CrossPromoTypes.h"

#include "game/crosspromo/CrossAdv.h"
#include "game/crosspromo/CrossAdvImageMesh.h"
#include "game/crosspromo/CrossAdvImageUI.h"
#include "game/crosspromo/CrossAdvRespondModel.h"
#include "game/crosspromo/CrossAdvVideoMesh.h"
#include "game/crosspromo/CrossAdvVideoUI.h"
#include "game/crosspromo/PromotionManager.h"

namespace game {

void RegisterCrossPromoTypes() {
    CrossAdvRespondModel::RegisterType();
    CrossAdv::RegisterType();
    CrossAdvPresenter::RegisterType();
    CrossAdvImageUI::RegisterType();
    CrossAdvVideoUI::RegisterType();
    CrossAdvImageMesh::RegisterType();
    CrossAdvVideoMesh::RegisterType();
    PromotionManager::RegisterType();
}

}  // namespace game
