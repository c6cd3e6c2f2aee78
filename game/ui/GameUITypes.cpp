/*
 * Hands the type registry the descriptions of the interface's component types in one pass. Each
 * call runs a class's own static RegisterType, which names the class, its base and the fields and
 * methods reachable by name, so this function holds just the list and its order. A new interface
 * type needs its include above and a call here, placed after the call for any base it names.
 */
#include "game/ui/GameUITypes.h"

#include "game/ui/AdsLoadingMenu.h"
#include "game/ui/AnimatedButton.h"
#include "game/ui/AutoDestroy.h"
#include "game/ui/BackgroundFill.h"
#include "game/ui/CameraResize.h"
#include "game/ui/CanvasAdapter.h"
#include "game/ui/ConfettiFall.h"
#include "game/ui/CoverScreen.h"
#include "game/ui/DailyBonusMenu.h"
#include "game/ui/DayUI.h"
#include "game/ui/DecorItemUI.h"
#include "game/ui/DecorMenu.h"
#include "game/ui/EconomyMenu.h"
#include "game/ui/FadeMenu.h"
#include "game/ui/IngameMenu.h"
#include "game/ui/ItemUI.h"
#include "game/ui/LevelItemUi.h"
#include "game/ui/LevelMenu.h"
#include "game/ui/LoadingManager.h"
#include "game/ui/LoseMenu.h"
#include "game/ui/MainMenu.h"
#include "game/ui/NoticePanel.h"
#include "game/ui/QuitPanel.h"
#include "game/ui/RatePanel.h"
#include "game/ui/SafeArea.h"
#include "game/ui/ShopSkinMenu.h"
#include "game/ui/ShopToiletMenu.h"
#include "game/ui/ToiletItemUI.h"
#include "game/ui/TransitionUI.h"
#include "game/ui/TryDecorMenu.h"
#include "game/ui/TrySkinMenu.h"
#include "game/ui/TryToiletMenu.h"
#include "game/ui/TutorialDecorMenu.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIMenu.h"
#include "game/ui/WinMenu.h"

namespace game {

// Bases before the types that name them.
void RegisterGameUITypes() {
    // IngameMenu and LevelMenu both name UIMenu as their base, so this call has to stay ahead of
    // theirs.
    UIMenu::RegisterType();
    AdsLoadingMenu::RegisterType();
    NoticePanel::RegisterType();
    QuitPanel::RegisterType();
    IngameMenu::RegisterType();
    WinMenu::RegisterType();
    ConfettiFall::RegisterType();
    LoseMenu::RegisterType();
    TrySkinMenu::RegisterType();
    TryToiletMenu::RegisterType();
    ShopSkinMenu::RegisterType();
    ShopToiletMenu::RegisterType();
    LevelMenu::RegisterType();
    DailyBonusMenu::RegisterType();
    RatePanel::RegisterType();
    MainMenu::RegisterType();
    DecorMenu::RegisterType();
    DecorItemUI::RegisterType();
    TryDecorMenu::RegisterType();
    TutorialDecorMenu::RegisterType();
    AnimatedButton::RegisterType();
    DayUI::RegisterType();
    // ItemUI and LevelItemUi name engine::Component as their base, not a type from this list, so
    // their place in it is free.
    ItemUI::RegisterType();
    ToiletItemUI::RegisterType();
    LevelItemUi::RegisterType();
    CameraResize::RegisterType();
    CanvasAdapter::RegisterType();
    SafeArea::RegisterType();
    CoverScreen::RegisterType();
    BackgroundFill::RegisterType();
    AutoDestroy::RegisterType();
    EconomyMenu::RegisterType();
    LoadingManager::RegisterType();
    UIManager::RegisterType();
    // FadeMenu also registers engine::Component as its base, although the class derives from
    // Singleton<FadeMenu>; the template therefore needs no entry of its own.
    FadeMenu::RegisterType();
    TransitionUI::RegisterType();
}

}  // namespace game
