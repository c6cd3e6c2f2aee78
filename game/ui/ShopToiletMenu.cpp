#include "game/ui/ShopToiletMenu.h"

#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/LevelHost.h"
#include "game/profile/UserConfig.h"
#include "game/ui/EconomyMenu.h"
#include "game/ui/ShopCard.h"
#include "game/ui/ToiletItemUI.h"
#include "game/ui/UIManager.h"

namespace game {

void ShopToiletMenu::Show() {
    UIMenu::Show();
    // Prices are read against the balance: the counter shows while the shop is open
    // (a start straight into the main menu has it hidden).
    if (EconomyMenu* e = EconomyMenu::Instance()) e->Show();
    ReloadItems();
}

void ShopToiletMenu::ReloadItems() {
    ShopCard::Reload(ShopSkinCatalogue::kToiletRow, itemUIs, itemUITemplate, parentItemUI.Live(), "Toilet");
}

void ShopToiletMenu::Hide() {
    UIMenu::Hide();
    gameObject().SetActive(false);
    if (UIManager* ui = UIManager::Existing()) ui->ShowMainMenu();
}

void ShopToiletMenu::PressedBackBtn() { Hide(); }

void ShopToiletMenu::RegisterType() {
    using engine::TypeRegistry;
    TypeRegistry::Register<ShopToiletMenu>("ShopToiletMenu")
        .Base<UIMenu>()
        .Field("parentItemUI", &ShopToiletMenu::parentItemUI)
        .Field("adsBtn", &ShopToiletMenu::adsBtn)
        .Field("itemUITemplate", &ShopToiletMenu::itemUITemplate)
        .Method("PressedBackBtn", &ShopToiletMenu::PressedBackBtn);
}

// Back is the screen's own close control.
bool ShopToiletMenu::OnBack() {
    PressedBackBtn();
    return true;
}

}  // namespace game
