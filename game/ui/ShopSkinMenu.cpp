#include "game/ui/ShopSkinMenu.h"

#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/LevelHost.h"
#include "game/profile/UserConfig.h"
#include "game/services/MarlowBridge.h"
#include "game/ui/EconomyMenu.h"
#include "game/ui/ItemUI.h"
#include "game/ui/LoseMenu.h"
#include "game/ui/ShopCard.h"
#include "game/ui/UIManager.h"
#include "game/ui/WinMenu.h"

namespace game {

void ShopSkinMenu::Show() {
    UIMenu::Show();
    // Prices are read against the balance: the counter shows while the shop is open
    // (a start straight into the main menu has it hidden).
    if (EconomyMenu* e = EconomyMenu::Instance()) e->Show();
    ReloadItems();
    if (engine::RectTransform* c = parentItemUI.Live()) c->SetAnchoredPosition({0, 0});
    MarlowBridge* b = MarlowBridge::Get();
    // The win and lose screens keep a medium advert at the bottom; it would cover the
    // lower cards, so the shop hands the slot back to the banner while it is open.
    heldMrec_ = OverLevelEndScreen();
    if (b && heldMrec_) b->HideMRECs(true);
    if (b) b->ShowInterstitial("open_decor", engine::CallbackList{}, false);
}

void ShopSkinMenu::ReloadItems() {
    ShopCard::Reload(ShopSkinCatalogue::kDogRow, itemUIs, itemUITemplate, parentItemUI.Live(), "Skin");
}

bool ShopSkinMenu::OverLevelEndScreen() {
    UIManager* ui = UIManager::Existing();
    if (!ui) return false;
    const WinMenu* win = ui->winMenu.Live();
    const LoseMenu* lose = ui->loseMenu.Live();
    return (win && win->gameObject().ActiveSelf()) || (lose && lose->gameObject().ActiveSelf());
}

void ShopSkinMenu::Hide() {
    UIMenu::Hide();
    gameObject().SetActive(false);
    if (OverLevelEndScreen()) {
        if (heldMrec_)
            if (MarlowBridge* b = MarlowBridge::Get()) b->ShowMRECs();
    } else if (UIManager* ui = UIManager::Existing()) {
        ui->ShowMainMenu();
    }
    heldMrec_ = false;
}

void ShopSkinMenu::PressedBackBtn() { Hide(); }

void ShopSkinMenu::RegisterType() {
    using engine::TypeRegistry;
    TypeRegistry::Register<ShopSkinMenu>("ShopSkinMenu")
        .Base<UIMenu>()
        .Field("parentItemUI", &ShopSkinMenu::parentItemUI)
        .Field("itemUITemplate", &ShopSkinMenu::itemUITemplate)
        .Method("PressedBackBtn", &ShopSkinMenu::PressedBackBtn);
}

// Back is the screen's own close control.
bool ShopSkinMenu::OnBack() {
    PressedBackBtn();
    return true;
}

}  // namespace game
