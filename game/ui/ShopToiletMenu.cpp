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
    const ShopSkinCatalogue* catalogue = ShopCard::Catalogue();
    if (!catalogue) return;
    const auto& row = catalogue->Row(ShopSkinCatalogue::kToiletRow);
    if (!itemUIs.empty()) {
        for (size_t i = 0; i < itemUIs.size() && i < row.size(); ++i)
            if (ToiletItemUI* card = itemUIs[i].Live()) card->Init(static_cast<int>(i), row[i].price);
        return;
    }
    if (!itemUITemplate) return;
    engine::Transform* parent = parentItemUI.Live();
    for (size_t i = 0; i < row.size(); ++i) {
        engine::GameObject* go = itemUITemplate->Spawn(parent, {0, 0, 0}, engine::Quat::Identity());
        if (!go) return;
        go->transform().SetLocalScale({1, 1, 1});
        // Named by id, so scripts and tests can reach a card by its path.
        go->SetName("Toilet" + std::to_string(i));
        ToiletItemUI* card = go->GetComponent<ToiletItemUI>();
        if (!card) return;
        card->Init(static_cast<int>(i), row[i].price);
        itemUIs.emplace_back(card);
    }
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
