/*
 * Registers the menu classes of the home screen and their helper components with the type
 * registry, in one pass guarded by a static flag. Each entry names its base class, then ties
 * strings to members and methods. Because three of the classes derive from UIMenu, that base is
 * looked up first and registered through RegisterGameUITypes when it is absent. The order of the
 * calls after that check does not follow any dependency among the classes listed here.
 */
#include "game/ui/MainMenuTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/services/InAppReviewManager.h"
#include "game/ui/AnimatedButton.h"
#include "game/ui/DailyBonusMenu.h"
#include "game/ui/DayUI.h"
#include "game/ui/GameUITypes.h"
#include "game/ui/MainMenu.h"
#include "game/ui/RatePanel.h"
#include "game/ui/UIMenu.h"

namespace game {

void RegisterMainMenuTypes() {
    using engine::TypeRegistry;
    // Lives across calls, so a second call returns before it registers anything twice.
    static bool done = false;
    if (done) return;
    // Set before the work starts, not after. RegisterGameUITypes below calls this function in its
    // turn, and that inner call must return at once rather than start over.
    done = true;
    // The menus derive from the menu base; tests and tools may call this first.
    if (!TypeRegistry::Find(typeid(UIMenu))) RegisterGameUITypes();
    // The click event is registered under two names, "m_OnClick" and "onClick", and both reach the
    // same member. The flag's name keeps the odd capitals of isCLicked, so the string must match
    // that spelling.
    TypeRegistry::Register<AnimatedButton>("AnimatedButton")
        .Base<engine::Component>()
        .Field("interactable", &AnimatedButton::interactable)
        .Field("m_OnClick", &AnimatedButton::m_OnClick)
        .Field("onClick", &AnimatedButton::m_OnClick)
        .Field("tf", &AnimatedButton::tf)
        .Field("isCLicked", &AnimatedButton::isCLicked)
        .Method("Press", &AnimatedButton::Press)
        .Method("OnClickAction", &AnimatedButton::OnClickAction);
    // Has no fields to fill in, just the one method that can be reached by name.
    TypeRegistry::Register<InAppReviewManager>("InAppReviewManager")
        .Base<engine::Component>()
        .Method("RequestReview", &InAppReviewManager::RequestReview);
    // A plain component rather than a menu, so it does not depend on the UIMenu check above.
    TypeRegistry::Register<DayUI>("DayUI")
        .Base<engine::Component>()
        .Field("checkedObj", &DayUI::checkedObj)
        .Field("currentObj", &DayUI::currentObj)
        .Method("OnClaimable", &DayUI::OnClaimable)
        .Method("OnClaimed", &DayUI::OnClaimed)
        .Method("OnUnclaimable", &DayUI::OnUnclaimable)
        .Method("Claimed", &DayUI::Claimed);
    // Derives from UIMenu, which is registered by this point.
    TypeRegistry::Register<DailyBonusMenu>("DailyBonusMenu")
        .Base<UIMenu>()
        .Field("bg", &DailyBonusMenu::bg)
        .Field("popup", &DailyBonusMenu::popup)
        .Field("blockUI", &DailyBonusMenu::blockUI)
        .Field("dayUIs", &DailyBonusMenu::dayUIs)
        .Field("vfx_collect", &DailyBonusMenu::vfx_collect)
        .Method("PressedClaimBtn", &DailyBonusMenu::PressedClaimBtn);
    // The score is registered beside the references, so it is reachable by name like them.
    TypeRegistry::Register<RatePanel>("RatePanel")
        .Base<UIMenu>()
        .Field("popup", &RatePanel::popup)
        .Field("stars", &RatePanel::stars)
        .Field("bg", &RatePanel::bg)
        .Field("scoreRate", &RatePanel::scoreRate)
        .Method("PressedStarBtn", &RatePanel::PressedStarBtn)
        .Method("PressedRateBtn", &RatePanel::PressedRateBtn);
    // Holds the same names as MainMenu::RegisterType, so a member added to one list has to be
    // added to the other to keep them alike.
    TypeRegistry::Register<MainMenu>("MainMenu")
        .Base<UIMenu>()
        .Field("noticeSkin", &MainMenu::noticeSkin)
        .Field("noticeToilet", &MainMenu::noticeToilet)
        .Field("hintPlay", &MainMenu::hintPlay)
        .Field("levelTxt", &MainMenu::levelTxt)
        .Field("playBtn", &MainMenu::playBtn)
        .Field("settingBtn", &MainMenu::settingBtn)
        .Field("dogAnim", &MainMenu::dogAnim)
        .Field("mouthAnim", &MainMenu::mouthAnim)
        .Field("bottomRect", &MainMenu::bottomRect)
        .Field("templateCrossPromotion", &MainMenu::templateCrossPromotion)
        .Field("parentCrossPromotion", &MainMenu::parentCrossPromotion)
        .Field("isShowDecorReward", &MainMenu::isShowDecorReward)
        .Field("showCrossPromotion", &MainMenu::showCrossPromotion)
        .Field("onMusic", &MainMenu::onMusic)
        .Field("offMusic", &MainMenu::offMusic)
        .Field("onSound", &MainMenu::onSound)
        .Field("offSound", &MainMenu::offSound)
        .Field("onVibrate", &MainMenu::onVibrate)
        .Field("offVibrate", &MainMenu::offVibrate)
        .Field("boardSettingExpand", &MainMenu::boardSettingExpand)
        .Field("musicBtn", &MainMenu::musicBtn)
        .Field("soundBtn", &MainMenu::soundBtn)
        .Field("vibrateBtn", &MainMenu::vibrateBtn)
        .Field("expandSetting", &MainMenu::expandSetting)
        .Method("CheckSkin", &MainMenu::CheckSkin)
        .Method("SetNotice", &MainMenu::SetNotice)
        .Method("HintPlay", &MainMenu::HintPlay)
        .Method("PressedPlayBtn", &MainMenu::PressedPlayBtn)
        .Method("PressedLevelBtn", &MainMenu::PressedLevelBtn)
        .Method("PressedDecorBtn", &MainMenu::PressedDecorBtn)
        .Method("PressedSkinBtn", &MainMenu::PressedSkinBtn)
        .Method("PressedToiletBtn", &MainMenu::PressedToiletBtn)
        .Method("PressedSettingBtn", &MainMenu::PressedSettingBtn)
        .Method("PressedMusicBtn", &MainMenu::PressedMusicBtn)
        .Method("PressedSoundBtn", &MainMenu::PressedSoundBtn)
        .Method("PressedVibrateBtn", &MainMenu::PressedVibrateBtn);
}

}  // namespace game
