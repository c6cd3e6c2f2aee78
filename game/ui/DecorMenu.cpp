/*
 * Opens the decor board and fills it with cards for one decor type at a time. Show and the type
 * buttons both go through PressedDecorItemBtn, which stores the type in UIManager, lights its mark
 * and rebuilds the cards. The cards read that shared type themselves, so it has to be set before
 * they are built. Hide resets it to -1 and returns to the main menu.
 */
#include "game/ui/DecorMenu.h"

#include "engine/assets/Prefab.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/TypeRegistry.h"
#include "engine/motion/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/LevelHost.h"
#include "game/profile/ItemDecorCatalogue.h"
#include "game/profile/UserConfig.h"
#include "game/services/MarlowBridge.h"
#include "game/ui/DecorItemUI.h"
#include "game/ui/EconomyMenu.h"
#include "game/ui/UIManager.h"

namespace game {

void DecorMenu::RegisterType() {
    using engine::TypeRegistry;
    TypeRegistry::Register<DecorMenu>("DecorMenu")
        .Base<UIMenu>()
        .Field("board", &DecorMenu::board)
        .Field("backBtn", &DecorMenu::backBtn)
        .Field("parentItemUI", &DecorMenu::parentItemUI)
        .Field("itemUITemplate", &DecorMenu::itemUITemplate)
        .Field("boardSelected", &DecorMenu::boardSelected)
        .Field("boardUnselected", &DecorMenu::boardUnselected)
        .Field("typeMarks", &DecorMenu::typeMarks)
        .Method("PressedDecorItemBtn", &DecorMenu::PressedDecorItemBtn);
}

void DecorMenu::Show() {
    UIMenu::Show();
    // Prices are in coins: the balance shows whichever way the player came in.
    if (EconomyMenu* e = EconomyMenu::Instance()) e->Show();
    // The board is put back at its hidden height before sliding up, so reopening during an earlier
    // slide starts from the same place.
    if (engine::RectTransform* b = board.Live()) {
        engine::Tween::KillTweensOf(*b);
        b->SetAnchoredPosition({0, kBoardHiddenY});
        engine::Tween::AnchorPosY(*b, kBoardY, 0.5f).SetEase(engine::Ease::Linear);
    }
    if (engine::Transform* back = backBtn.Live()) {
        engine::Tween::KillTweensOf(*back);
        back->SetLocalScale({0, 0, 0});
        engine::Tween::Scale(*back, 1.0f, 0.5f).SetEase(engine::Ease::OutBack).SetDelay(0.5f);
    }
    // Hide left the open type at -1, so any valid type counts as a change here and its cards are
    // built.
    PressedDecorItemBtn(UserConfig::Instance().RoomCanBuyNoAds());
}

void DecorMenu::PressedDecorItemBtn(int type) {
    UIManager* ui = UIManager::Instance();
    if (type < 0) return;
    if (static_cast<size_t>(type) < ui->roomsTF.size()) {
        if (engine::Transform* room = ui->roomsTF[static_cast<size_t>(type)].Live()) {
            // Stopping a running pulse can leave the room partly enlarged, hence the reset to 1.
            // The two yoyo loops take it to 1.1 and back in half a second.
            engine::Tween::KillTweensOf(*room);
            room->SetLocalScale({1, 1, 1});
            engine::Tween::Scale(*room, engine::Vec3{1.1f, 1.1f, 1.0f}, 0.25f)
                .SetEase(engine::Ease::Linear)
                .SetLoops(2, engine::LoopType::Yoyo);
        }
    }
    // Pressing the open type again still pulses its room but leaves the cards as they are.
    if (type == ui->currentTypeDecortItem) return;
    ui->currentTypeDecortItem = type;
    MarkType(type);
    ReloadItemUI();
}

// Marks with another index are switched off, so at most one stays lit.
void DecorMenu::MarkType(int type) {
    for (size_t t = 0; t < typeMarks.size(); ++t)
        if (engine::GameObject* m = typeMarks[t].Live()) m->SetActive(static_cast<int>(t) == type);
}

void DecorMenu::ReloadItemUI() {
    engine::ObjectPool& pool = engine::Engine::Current().Pool();
    for (auto& card : itemUIs)
        if (DecorItemUI* c = card.Live()) pool.Recycle(&c->gameObject());
    // The old cards go before the type is checked, so a type without catalogue data leaves the
    // board empty instead of showing the previous type's items.
    itemUIs.clear();
    const int type = UIManager::Instance()->currentTypeDecortItem;
    const LevelHost* host = LevelHost::Instance();
    if (!itemUITemplate || !host || !host->dataDecor || type < 0 ||
        static_cast<size_t>(type) >= host->dataDecor->dataRoomObjs.size())
        return;
    const auto& items = host->dataDecor->dataRoomObjs[static_cast<size_t>(type)].infoItemObjs;
    // The position in the catalogue list is the item id used for unlocking, equipping and icons,
    // so reordering the list changes which item a saved id means.
    for (size_t id = 0; id < items.size(); ++id) {
        engine::GameObject* go = pool.Spawn(*itemUITemplate, parentItemUI.Live());
        if (!go) continue;
        go->transform().SetAsLastSibling();  // a reused card keeps its old place otherwise
        go->transform().SetLocalScale({1, 1, 1});
        DecorItemUI* card = go->GetComponent<DecorItemUI>();
        if (!card) continue;
        card->Init(static_cast<int>(id), items[id].price);
        itemUIs.emplace_back(card);
    }
}

void DecorMenu::Hide() {
    UIMenu::Hide();
    UIManager* ui = UIManager::Instance();
    // Card handlers ignore presses and events while the type is negative, and the next Show needs
    // this reset to build its cards.
    ui->currentTypeDecortItem = -1;
    gameObject().SetActive(false);
    ui->ShowMainMenu();
    if (MarlowBridge* b = MarlowBridge::Get()) b->ShowBanner();
}

// Back is its back button (Hide): the main menu.
bool DecorMenu::OnBack() {
    Hide();
    return true;
}

}  // namespace game
