#include "game/ui/GameUITypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/motion/MotionTypes.h"
#include "engine/ui/UITypes.h"
#include "game/core/GameCoreTypes.h"
#include "game/gameplay/GameplayTypes.h"
#include "game/ui/AdsLoadingMenu.h"
#include "game/ui/AutoDestroy.h"
#include "game/ui/BackgroundFill.h"
#include "game/ui/CameraResize.h"
#include "game/ui/CanvasAdapter.h"
#include "game/ui/CoverScreen.h"
#include "game/ui/EconomyMenu.h"
#include "game/ui/FadeMenu.h"
#include "game/ui/IngameMenu.h"
#include "game/ui/LoadingManager.h"
#include "game/ui/LoseMenu.h"
#include "game/ui/MainMenuTypes.h"
#include "game/ui/NoticePanel.h"
#include "game/ui/QuitPanel.h"
#include "game/ui/SafeArea.h"
#include "game/ui/TransitionUI.h"
#include "game/ui/TrySkinMenu.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIMenu.h"
#include "game/ui/WinMenu.h"

namespace game {

namespace {
void RegisterMenus() {
    using engine::TypeRegistry;
    TypeRegistry::Register<UIMenu>("UIMenu")
        .Base<engine::Component>()
        .Field("canCache", &UIMenu::canCache)
        .Field("rect", &UIMenu::rect)
        .Method("Show", &UIMenu::Show)
        .Method("Hide", &UIMenu::Hide);
    TypeRegistry::Register<CoverScreen>("CoverScreen").Base<engine::Component>();
    TypeRegistry::Register<BackgroundFill>("BackgroundFill")
        .Base<engine::Component>()
        .Field("shade", &BackgroundFill::shade);
    TypeRegistry::Register<SafeArea>("SafeArea")
        .Base<engine::Component>()
        .Field("reserveBanner", &SafeArea::reserveBanner);
    TypeRegistry::Register<QuitPanel>("QuitPanel")
        .Base<UIMenu>()
        .Field("popup", &QuitPanel::popup)
        .Field("bg", &QuitPanel::bg)
        .Method("PressedQuitBtn", &QuitPanel::PressedQuitBtn);
    TypeRegistry::Register<AdsLoadingMenu>("AdsLoadingMenu").Base<UIMenu>();
    TypeRegistry::Register<NoticePanel>("NoticePanel")
        .Base<UIMenu>()
        .Field("popup", &NoticePanel::popup)
        .Field("bg", &NoticePanel::bg)
        .Field("contentTxt", &NoticePanel::contentTxt)
        .Field("noInternetObj", &NoticePanel::noInternetObj)
        .Field("vfxNoInternet", &NoticePanel::vfxNoInternet)
        .Field("content", &NoticePanel::content)
        .Field("checkInternet", &NoticePanel::checkInternet);
    TypeRegistry::Register<IngameMenu>("IngameMenu")
        .Base<UIMenu>()
        .Field("levelTxt", &IngameMenu::levelTxt)
        .Field("canControlUI", &IngameMenu::canControlUI)
        .Field("content", &IngameMenu::content)
        .Method("LoadLevel", &IngameMenu::LoadLevel)
        .Method("EndGame", &IngameMenu::EndGame)
        .Method("PressedHintBtn", &IngameMenu::PressedHintBtn)
        .Method("PressedSkipBtn", &IngameMenu::PressedSkipBtn)
        .Method("PressedHomeBtn", &IngameMenu::PressedHomeBtn)
        .Method("PressedReplayBtn", &IngameMenu::PressedReplayBtn)
        .Method("PressedActiveUI", &IngameMenu::PressedActiveUI);
    TypeRegistry::Register<WinMenu>("WinMenu")
        .Base<UIMenu>()
        .Field("bg", &WinMenu::bg)
        .Field("levelTxt", &WinMenu::levelTxt)
        .Field("rewardObj", &WinMenu::rewardObj)
        .Field("dogAnim", &WinMenu::dogAnim)
        .Field("mouthAnim", &WinMenu::mouthAnim)
        .Field("dogRewardAnim", &WinMenu::dogRewardAnim)
        .Field("mouthRewardAnim", &WinMenu::mouthRewardAnim)
        .Field("progressRect", &WinMenu::progressRect)
        .Field("progressTxt", &WinMenu::progressTxt)
        .Field("coinTxt", &WinMenu::coinTxt)
        .Field("nextBtn", &WinMenu::nextBtn)
        .Field("retryBtn", &WinMenu::retryBtn)
        .Field("backBtn", &WinMenu::backBtn)
        .Field("content", &WinMenu::content)
        .Field("decorBtn", &WinMenu::decorBtn)
        .Field("confettiVFX", &WinMenu::confettiVFX)
        .Field("coinBonus", &WinMenu::coinBonus)
        .Method("ChangeSkin", &WinMenu::ChangeSkin)
        .Method("CheckShowTutorialDecor", &WinMenu::CheckShowTutorialDecor)
        .Method("PressedNextBtn", &WinMenu::PressedNextBtn)
        .Method("PressedRetryBtn", &WinMenu::PressedRetryBtn)
        .Method("PressedDecorBtn", &WinMenu::PressedDecorBtn)
        .Method("PressedBackBtn", &WinMenu::PressedBackBtn)
        .Method("PressedSkinBtn", &WinMenu::PressedSkinBtn);
    TypeRegistry::Register<LoseMenu>("LoseMenu")
        .Base<UIMenu>()
        .Field("levelTxt", &LoseMenu::levelTxt)
        .Field("bg", &LoseMenu::bg)
        .Field("dogAnim", &LoseMenu::dogAnim)
        .Field("mouthAnim", &LoseMenu::mouthAnim)
        .Field("nextBtn", &LoseMenu::nextBtn)
        .Field("replayBtn", &LoseMenu::replayBtn)
        .Field("backBtn", &LoseMenu::backBtn)
        .Field("decorBtn", &LoseMenu::decorBtn)
        .Field("content", &LoseMenu::content)
        .Method("PressedReplayBtn", &LoseMenu::PressedReplayBtn)
        .Method("PressedSkipBtn", &LoseMenu::PressedSkipBtn)
        .Method("PressedSkinBtn", &LoseMenu::PressedSkinBtn)
        .Method("PressedBackBtn", &LoseMenu::PressedBackBtn)
        .Method("PressedDecorBtn", &LoseMenu::PressedDecorBtn);
    TypeRegistry::Register<TrySkinMenu>("TrySkinMenu")
        .Base<UIMenu>()
        .Field("bg", &TrySkinMenu::bg)
        .Field("dogAnim", &TrySkinMenu::dogAnim)
        .Field("mouthAnim", &TrySkinMenu::mouthAnim)
        .Field("board", &TrySkinMenu::board)
        .Field("takeItBtn", &TrySkinMenu::takeItBtn)
        .Field("skipBtn", &TrySkinMenu::skipBtn)
        .Field("id", &TrySkinMenu::id)
        .Method("PressedTakeItBtn", &TrySkinMenu::PressedTakeItBtn)
        .Method("PressedNoThankBtn", &TrySkinMenu::PressedNoThankBtn);
}

void RegisterManagers() {
    using engine::TypeRegistry;
    TypeRegistry::Register<CameraResize>("CameraResize")
        .Base<engine::Component>()
        .Field<bool>("canDestroyOnLoad", &CameraResize::canDestroyOnLoad)
        .Field("boxLeft", &CameraResize::boxLeft)
        .Field("boxRight", &CameraResize::boxRight)
        .Field("boxTop", &CameraResize::boxTop)
        .Field("boxBottom", &CameraResize::boxBottom)
        .Field("width", &CameraResize::width)
        .Field("height", &CameraResize::height)
        .Method("UpdateCameraBorder", &CameraResize::UpdateCameraBorder);
    TypeRegistry::Register<CanvasAdapter>("CanvasAdapter")
        .Base<engine::Component>()
        .Field("canvasScaler", &CanvasAdapter::canvasScaler)
        .Field("canvas", &CanvasAdapter::canvas)
        .Field("scaler", &CanvasAdapter::scaler)
        .Field("width", &CanvasAdapter::width)
        .Field("height", &CanvasAdapter::height);
    TypeRegistry::Register<AutoDestroy>("AutoDestroy")
        .Base<engine::Component>()
        .Field("delay", &AutoDestroy::delay)
        .Method("DestroyObj", &AutoDestroy::DestroyObj);
    TypeRegistry::Register<EconomyMenu>("EconomyMenu")
        .Base<engine::Component>()
        .Field("coinText", &EconomyMenu::coinText)
        .Field("coinImg", &EconomyMenu::coinImg)
        .Field("content", &EconomyMenu::content)
        .Field("coinUITemplate", &EconomyMenu::coinUITemplate)
        .Field("coin_vfx", &EconomyMenu::coin_vfx)
        .Method("Show", &EconomyMenu::Show)
        .Method("Hide", &EconomyMenu::Hide)
        .Method("SetCoinTxt", &EconomyMenu::SetCoinTxt);
    TypeRegistry::Register<LoadingManager>("LoadingManager")
        .Base<engine::Component>()
        .Field("loadingImg", &LoadingManager::loadingImg)
        .Field("vfx", &LoadingManager::vfx)
        .Field("loadingObj", &LoadingManager::loadingObj)
        .Field("noticePanel", &LoadingManager::noticePanel)
        .Field("title", &LoadingManager::title)
        .Method("PressedRetryBtn", &LoadingManager::PressedRetryBtn);
}
}  // namespace

void RegisterScreenManagerTypes() {
    using engine::TypeRegistry;
    TypeRegistry::Register<UIManager>("UIManager")
        .Base<engine::Component>()
        .Field<bool>("canDestroyOnLoad", &UIManager::canDestroyOnLoad)
        .Field("mainMenu", &UIManager::mainMenu)
        .Field("ingameMenu", &UIManager::ingameMenu)
        .Field("parentUI1", &UIManager::parentUI1)
        .Field("parentUI2", &UIManager::parentUI2)
        .Field("bg", &UIManager::bg)
        .Field("idBG", &UIManager::idBG)
        .Field("currentTypeDecortItem", &UIManager::currentTypeDecortItem)
        .Method("ShowMainMenu", &UIManager::ShowMainMenu)
        .Method("ShowIngameMenu", &UIManager::ShowIngameMenu)
        .Method("ShowWinMenu", &UIManager::ShowWinMenu)
        .Method("ShowLoseMenu", &UIManager::ShowLoseMenu)
        .Method("ShowDailyBonusMenu", &UIManager::ShowDailyBonusMenu)
        .Method("ShowTutorialDecorMenu", &UIManager::ShowTutorialDecorMenu)
        .Method("ShowDecorMenu", &UIManager::ShowDecorMenu)
        .Method("ShowLevelMenu", &UIManager::ShowLevelMenu)
        .Method("ShowShopSkinMenu", &UIManager::ShowShopSkinMenu)
        .Method("ShowShopToiletMenu", &UIManager::ShowShopToiletMenu)
        .Method("ShowRateMenu", &UIManager::ShowRateMenu)
        .Method("ShowTrySkinMenu", &UIManager::ShowTrySkinMenu)
        .Method("ShowTryToiletMenu", &UIManager::ShowTryToiletMenu)
        .Method("ShowAdsLoadingMenu", &UIManager::ShowAdsLoadingMenu)
        .Method("SetBG", &UIManager::SetBG);
    TypeRegistry::Register<FadeMenu>("FadeMenu")
        .Base<engine::Component>()
        .Field<bool>("canDestroyOnLoad", &FadeMenu::canDestroyOnLoad)
        .Field("blockObj", &FadeMenu::blockObj)
        .Field("transitionUI", &FadeMenu::transitionUI)
        .Field("fadeMenu", &FadeMenu::fadeMenu);
    TypeRegistry::Register<TransitionUI>("TransitionUI")
        .Base<engine::Component>()
        .Field("anim", &TransitionUI::anim)
        .Field("evt", &TransitionUI::evt)
        .Method("FadeOut", &TransitionUI::FadeOut)
        .Method("EndFadeIn", &TransitionUI::EndFadeIn);
}

void RegisterGameUITypes() {
    engine::RegisterUITypes();
    engine::RegisterMotionTypes();
    RegisterGameCoreTypes();  // includes RegisterScreenManagerTypes
    RegisterGameplayTypes();
    RegisterMenus();
    RegisterManagers();
    RegisterMainMenuTypes();
}

}  // namespace game
