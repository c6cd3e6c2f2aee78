#include "game/crosspromo/CrossPromoTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/crosspromo/CrossAdv.h"
#include "game/crosspromo/CrossAdvImageMesh.h"
#include "game/crosspromo/CrossAdvImageUI.h"
#include "game/crosspromo/CrossAdvRespondModel.h"
#include "game/crosspromo/CrossAdvVideoMesh.h"
#include "game/crosspromo/CrossAdvVideoUI.h"
#include "game/crosspromo/PromotionManager.h"

namespace game {

void RegisterCrossPromoTypes() {
    using engine::TypeRegistry;
    RegisterCrossAdvRecords();
    TypeRegistry::RegisterEnum<CrossPromotionPosition>(
        "CrossPromotionPosition", {{"TopLeft", 0}, {"BottomLeft", 1}, {"TopRight", 2}, {"BottomRight", 3}});
    TypeRegistry::Register<CrossAdv>("CrossAdv")
        .Base<engine::Component>()
        .Field("showImageCount", &CrossAdv::showImageCount)
        .Field("showVideoCount", &CrossAdv::showVideoCount);
    TypeRegistry::Register<CrossAdvPresenter>("CrossAdvPresenter")
        .Base<engine::Component>()
        .Field("ShowSuccess", &CrossAdvPresenter::ShowSuccess);
    TypeRegistry::Register<CrossAdvImageUI>("CrossAdvImageUI")
        .Base<CrossAdvPresenter>()
        .Field("img_Target", &CrossAdvImageUI::img_Target)
        .Field("txt_Button", &CrossAdvImageUI::txt_Button)
        .Field("txt_Name", &CrossAdvImageUI::txt_Name)
        .Field("curcool", &CrossAdvImageUI::curcool);
    TypeRegistry::Register<CrossAdvVideoUI>("CrossAdvVideoUI").Base<CrossAdvPresenter>();
    TypeRegistry::Register<CrossAdvImageMesh>("CrossAdvImageMesh").Base<CrossAdvPresenter>();
    TypeRegistry::Register<CrossAdvVideoMesh>("CrossAdvVideoMesh").Base<CrossAdvPresenter>();
    TypeRegistry::Register<PromotionManager>("PromotionManager")
        .Base<engine::Component>()
        .Field("CrossPromotionUrl", &PromotionManager::CrossPromotionUrl)
        .Field("ImageUrl", &PromotionManager::ImageUrl)
        .Field("canShow", &PromotionManager::canShow)
        .Field("size", &PromotionManager::size)
        .Field("position", &PromotionManager::position)
        .Method("ShowPromotion", &PromotionManager::ShowPromotion)
        .Method("HidePromotion", &PromotionManager::HidePromotion);
}

}  // namespace game
