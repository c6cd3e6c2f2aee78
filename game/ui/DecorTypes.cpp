/*
 * Enters four decor components in the type registry: the menu, its card, the free offer and the
 * tutorial. Each entry names its base type and pairs strings with pointers to fields and button
 * handlers. Renaming a member breaks the build here, but its string has to be changed by hand.
 */
#include "game/ui/DecorTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/ui/DecorItemUI.h"
#include "game/ui/DecorMenu.h"
#include "game/ui/TryDecorMenu.h"
#include "game/ui/TutorialDecorMenu.h"
#include "game/ui/UIMenu.h"

namespace game {

// The members are named from outside their classes, so they have to be public to be listed.
void RegisterDecorTypes() {
    using engine::TypeRegistry;
    // Init overwrites id and price for each item, so registered values of these two last only
    // until the card is set up.
    TypeRegistry::Register<DecorItemUI>("DecorItemUI")
        .Base<engine::Component>()
        .Field("id", &DecorItemUI::id)
        .Field("price", &DecorItemUI::price)
        .Field("icon", &DecorItemUI::icon)
        .Field("lockObj", &DecorItemUI::lockObj)
        .Field("board", &DecorItemUI::board)
        .Field("priceTxt", &DecorItemUI::priceTxt)
        .Field("buyCoinObj", &DecorItemUI::buyCoinObj)
        .Field("adsObj", &DecorItemUI::adsObj)
        .Field("useObj", &DecorItemUI::useObj)
        .Field("usedObj", &DecorItemUI::usedObj)
        .Field("noticeObj", &DecorItemUI::noticeObj)
        .Method("PressedUseBtn", &DecorItemUI::PressedUseBtn)
        .Method("PressedBuyBtn", &DecorItemUI::PressedBuyBtn);
    // itemUIs is left out because ReloadItemUI fills it at run time with pooled cards.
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
    // The two button handlers are listed next to the fields, as for the other screens.
    TypeRegistry::Register<TryDecorMenu>("TryDecorMenu")
        .Base<UIMenu>()
        .Field("bg", &TryDecorMenu::bg)
        .Field("icon", &TryDecorMenu::icon)
        .Field("board", &TryDecorMenu::board)
        .Field("nameTxt", &TryDecorMenu::nameTxt)
        .Method("PressedBackBtn", &TryDecorMenu::PressedBackBtn)
        .Method("PressedCollectBtn", &TryDecorMenu::PressedCollectBtn);
    // Both screens from here up take UIMenu as their base, whereas the card is a plain component.
    TypeRegistry::Register<TutorialDecorMenu>("TutorialDecorMenu")
        .Base<UIMenu>()
        .Field("popup", &TutorialDecorMenu::popup)
        .Field("bg", &TutorialDecorMenu::bg)
        .Field("dogAnim", &TutorialDecorMenu::dogAnim)
        .Field("mouthAnim", &TutorialDecorMenu::mouthAnim)
        .Field("isBack", &TutorialDecorMenu::isBack)
        .Method("PressedBackBtn", &TutorialDecorMenu::PressedBackBtn)
        .Method("PressedGoBtn", &TutorialDecorMenu::PressedGoBtn);
}

}  // namespace game
