/*
 * Describes the two shops, the level select, their cards and the toilet offer to the type
 * registry. Each entry pairs a string name with a member pointer. The compiler checks that the
 * member exists and fits, but not that the string matches it, so a renamed member needs its string
 * looked at by hand. Each card type is registered ahead of the menu that shows it.
 */
#include "game/ui/ShopTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/ui/ItemUI.h"
#include "game/ui/LevelItemUi.h"
#include "game/ui/LevelMenu.h"
#include "game/ui/ShopSkinMenu.h"
#include "game/ui/ShopToiletMenu.h"
#include "game/ui/ToiletItemUI.h"
#include "game/ui/TryToiletMenu.h"
#include "game/ui/UIMenu.h"

namespace game {

void RegisterShopTypes() {
    using engine::TypeRegistry;
    // The flag lasts for the whole run and is set before the first registration, so a later call
    // returns without registering anything again.
    static bool done = false;
    if (done) return;
    done = true;
    // Init is not among the methods here, since ShopCard::Reload calls it on the cards directly;
    // only the two button handlers are reachable by name.
    TypeRegistry::Register<ItemUI>("ItemUI")
        .Base<engine::Component>()
        .Field("id", &ItemUI::id)
        .Field("price", &ItemUI::price)
        .Field("buyObj", &ItemUI::buyObj)
        .Field("useObj", &ItemUI::useObj)
        .Field("usedObj", &ItemUI::usedObj)
        .Field("adsObj", &ItemUI::adsObj)
        .Field("coinObj", &ItemUI::coinObj)
        .Field("noticeCoinObj", &ItemUI::noticeCoinObj)
        .Field("vfx", &ItemUI::vfx)
        .Field("dogAnim", &ItemUI::dogAnim)
        .Field("mouthAnim", &ItemUI::mouthAnim)
        .Field("priceTxt", &ItemUI::priceTxt)
        .Field("isFirst", &ItemUI::isFirst)
        .Method("PressedUseBtn", &ItemUI::PressedUseBtn)
        .Method("PressedBuyBtn", &ItemUI::PressedBuyBtn);
    // `isFirst` is a registered field, and a card that starts with it true would skip the part of
    // Init that sets id, price, name and pictures. ToiletItemUI::RegisterType carries the same
    // list, so keep the two alike.
    TypeRegistry::Register<ToiletItemUI>("ToiletItemUI")
        .Base<engine::Component>()
        .Field("id", &ToiletItemUI::id)
        .Field("price", &ToiletItemUI::price)
        .Field("priceTxt", &ToiletItemUI::priceTxt)
        .Field("nameTxt", &ToiletItemUI::nameTxt)
        .Field("buyCoinObj", &ToiletItemUI::buyCoinObj)
        .Field("adsObj", &ToiletItemUI::adsObj)
        .Field("useObj", &ToiletItemUI::useObj)
        .Field("usedObj", &ToiletItemUI::usedObj)
        .Field("noticeObj", &ToiletItemUI::noticeObj)
        .Field("male", &ToiletItemUI::male)
        .Field("female", &ToiletItemUI::female)
        .Field("vfx", &ToiletItemUI::vfx)
        .Field("isFirst", &ToiletItemUI::isFirst)
        .Method("PressedUseBtn", &ToiletItemUI::PressedUseBtn)
        .Method("PressedBuyBtn", &ToiletItemUI::PressedBuyBtn);
    // The card list and the held-advert flag stay out because they are run-time state.
    // ShopCard::Reload takes a non-empty list to mean that the cards are already built.
    TypeRegistry::Register<ShopSkinMenu>("ShopSkinMenu")
        .Base<UIMenu>()
        .Field("parentItemUI", &ShopSkinMenu::parentItemUI)
        .Field("itemUITemplate", &ShopSkinMenu::itemUITemplate)
        .Method("PressedBackBtn", &ShopSkinMenu::PressedBackBtn);
    // The template and the parent are what Reload needs to spawn cards: without a template it
    // builds none.
    TypeRegistry::Register<ShopToiletMenu>("ShopToiletMenu")
        .Base<UIMenu>()
        .Field("parentItemUI", &ShopToiletMenu::parentItemUI)
        .Field("adsBtn", &ShopToiletMenu::adsBtn)
        .Field("itemUITemplate", &ShopToiletMenu::itemUITemplate)
        .Method("PressedBackBtn", &ShopToiletMenu::PressedBackBtn);
    // Unlike the shop cards, this cell also registers Init, so it can be reached by name.
    TypeRegistry::Register<LevelItemUi>("LevelItemUi")
        .Base<engine::Component>()
        .Field("level", &LevelItemUi::level)
        .Field("isFirst", &LevelItemUi::isFirst)
        .Field("lockObj", &LevelItemUi::lockObj)
        .Field("passObj", &LevelItemUi::passObj)
        .Field("selectedObj", &LevelItemUi::selectedObj)
        .Field("levelTxt", &LevelItemUi::levelTxt)
        .Method("Init", &LevelItemUi::Init)
        .Method("PressedPlayBtn", &LevelItemUi::PressedPlayBtn);
    TypeRegistry::Register<LevelMenu>("LevelMenu")
        .Base<UIMenu>()
        .Field("parentItemUI", &LevelMenu::parentItemUI)
        .Field("scrollRect", &LevelMenu::scrollRect)
        .Field("itemUITemplate", &LevelMenu::itemUITemplate)
        .Method("PressedBackBtn", &LevelMenu::PressedBackBtn);
    // This menu registers a single id and two pictures where the shops register a card template
    // and a parent.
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

}  // namespace game
