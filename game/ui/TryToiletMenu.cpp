/*
 * Draws one toilet at random from those the player lacks and keeps its number in id until the
 * player answers. Taking it unlocks and equips it directly, with no advert, and announces the
 * change. When there is nothing to offer, Show undoes itself through Hide and leaves id at -1.
 */
#include "game/ui/TryToiletMenu.h"

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/motion/Tween.h"
#include "engine/ui/Image.h"
#include "game/gameplay/LevelHost.h"
#include "game/profile/UserConfig.h"
#include "game/ui/PopupMotion.h"
#include "game/ui/ShopCard.h"

namespace game {

void TryToiletMenu::Show() {
    UIMenu::Show();
    PopupMotion::FadeInDimmer(bg.Get());
    UserConfig& user = UserConfig::Instance();
    std::vector<int> unowned;
    const ShopSkinCatalogue* catalogue = ShopCard::Catalogue();
    // Without a catalogue the count is 0, so the list stays empty and the menu closes below.
    const size_t count = catalogue ? catalogue->Row(ShopSkinCatalogue::kToiletRow).size() : 0;
    for (size_t i = 0; i < count; ++i)
        if (!user.HasToilet(static_cast<int>(i))) unowned.push_back(static_cast<int>(i));
    if (unowned.empty()) {
        // Nothing left to offer: close rather than offer a toilet that is already owned.
        engine::Debug::Log("TryToiletMenu: every toilet is owned; no offer");
        id = -1;
        Hide();
        return;
    }
    // The draw picks a position in the list, not a toilet number. With five toilets and 0 and 2
    // owned, the list is 1, 3, 4, and position 1 gives toilet 3. Range must exclude its upper
    // bound, or the index could run past the end.
    id = unowned[static_cast<size_t>(engine::Engine::Current().Rng().Range(0, static_cast<int>(unowned.size())))];
    ShopCard::LoadPicture(toiletMaleImg.Get(), "Toilet/Male/" + std::to_string(id));
    ShopCard::LoadPicture(toiletFemaleImg.Get(), "Toilet/Female/" + std::to_string(id));
    PopupMotion::PopIn(board.Get(), 0.5f, 0.0f);
    PopupMotion::PopIn(takeItBtn.Get(), 0.5f, 0.5f);
    PopupMotion::PopIn(skipBtn.Get(), 0.5f, 3.5f);
}

void TryToiletMenu::Hide() {
    UIMenu::Hide();
    gameObject().SetActive(false);
}

void TryToiletMenu::PressedTakeItBtn() {
    // No toilet has been drawn: id is -1 before the first Show and after one that found nothing.
    if (id < 0) return;
    ShopCard::PlayOneShot("GetReward");
    UserConfig& user = UserConfig::Instance();
    user.UnlockToilet(id);
    user.SetToiletUsing(id);
    // The 1 marks a toilet; the skin offer sends 0 in the same place.
    ShopCard::EmitChangeSkin(1, id);
    Hide();
}

void TryToiletMenu::PressedNoThankBtn() { Hide(); }

void TryToiletMenu::RegisterType() {
    using engine::TypeRegistry;
    TypeRegistry::Register<TryToiletMenu>("TryToiletMenu")
        .Base<UIMenu>()
        .Field("toiletMaleImg", &TryToiletMenu::toiletMaleImg)
        .Field("toiletFemaleImg", &TryToiletMenu::toiletFemaleImg)
        .Field("bg", &TryToiletMenu::bg)
        .Field("board", &TryToiletMenu::board)
        .Field("takeItBtn", &TryToiletMenu::takeItBtn)
        .Field("skipBtn", &TryToiletMenu::skipBtn)
        .Field("id", &TryToiletMenu::id)
        .Method("PressedTakeItBtn", &TryToiletMenu::PressedTakeItBtn)
        .Method("PressedNoThankBtn", &TryToiletMenu::PressedNoThankBtn);
}

// Back is the screen's own "no thanks" control.
bool TryToiletMenu::OnBack() {
    PressedNoThankBtn();
    return true;
}

}  // namespace game
