/*
 * Connects gameplay to the screens and switches between them. Awake installs the gameplay hooks,
 * Start picks the first screen, and the Show methods then create menus through Ensure, which keeps
 * the loaded menu for later calls. Rate, notice, advert-loading and quit menus go under parentUI2,
 * the other loaded ones under parentUI1. Update sends back requests to the open menus from the top
 * of the UI tree. Every menu reached through Ensure may be null, so a layout that fails to load
 * skips its Show.
 */
#include "game/ui/UIManager.h"

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/EventBus.h"
#include "engine/core/Input.h"
#include "engine/core/ProcessState.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"
#include "game/audio/SoundManager.h"
#include "game/core/EventVariables.h"
#include "game/gameplay/GameplayHooks.h"
#include "game/gameplay/LevelHost.h"
#include "game/profile/UserConfig.h"
#include "game/ui/AdsLoadingMenu.h"
#include "game/ui/BackNavigation.h"
#include "game/ui/CameraResize.h"
#include "game/ui/DecorMenu.h"
#include "game/ui/EconomyMenu.h"
#include "game/ui/IngameMenu.h"
#include "game/ui/LoseMenu.h"
#include "game/ui/NoticePanel.h"
#include "game/ui/TryDecorMenu.h"
#include "game/ui/TrySkinMenu.h"
#include "game/ui/TutorialDecorMenu.h"
#include "game/ui/WinMenu.h"

namespace game {

namespace {
void PlayOneShot(const char* name) {
    if (SoundManager* s = SoundManager::InitInstance(nullptr)) s->PlaySound(name, false, 0.0f, 1.0f);
}
}  // namespace

void UIManager::Awake() {
    RegisterOrRemove();
    // A second manager in the scene stops here, so it does not install hooks of its own.
    if (Existing() != this) return;
    // Gameplay reaches the screens through these hooks only.
    GameplayHooks::SetBackground() = [](int id) {
        // The manager is looked up at call time instead of captured, so the hook does nothing once
        // the manager is gone.
        if (UIManager* m = UIManager::Existing()) m->SetBG(id);
    };
    GameplayHooks::AddGold() = [](int amount, engine::Vec3 worldPos) {
        if (EconomyMenu* e = EconomyMenu::Instance()) {
            e->AddGold(amount, worldPos);
        } else {
            // With no economy menu the coins go straight into the profile, so the gold still
            // counts; worldPos is then unused.
            UserConfig::Instance().SetCoin(UserConfig::Instance().Coin() + amount);
        }
    };
    GameplayHooks::CameraHalfWidth() = [] {
        CameraResize* c = CameraResize::Existing();
        // Callers get 0 when there is no CameraResize, so they must not divide by the result
        // unchecked.
        return c ? c->width : 0.0f;
    };
}

void UIManager::OnDestroy() {
    // A duplicate being removed must leave the hooks of the live manager alone. The second test
    // covers the case where this manager's registration is already cleared.
    if (Existing() == this || !Existing()) GameplayHooks::Reset();
}

void UIManager::Start() {
    engine::Engine::Current().Events().Subscribe(
        EventVariables::ChangeDecor, [this] { ChangeDecor(); }, this);
    UserConfig& user = UserConfig::Instance();
    user.isLoading = false;
    if (SoundManager* s = SoundManager::InitInstance(&LevelHost::Instance()->transform()))
        s->PlayBGMusic("Music", true, true);
    // No decor type is open yet. The field's default of 0 would stand for a real type.
    currentTypeDecortItem = -1;
    if (startInLevel_) {
        // Cleared on use, so the request holds for one scene only. The level is already loaded,
        // hence no LoadLevel here, and the return also skips the daily bonus.
        startInLevel_ = false;
        if (IngameMenu* m = ingameMenu.Get()) m->Show();
        return;
    }
    // A best level of 7 or more opens the main menu; at 6 or less the player goes straight into a
    // level.
    if (user.BestLevel() > 6) {
        ShowMainMenu();
    } else {
        LevelHost::Instance()->LoadLevel();
        if (IngameMenu* m = ingameMenu.Get()) m->Show();
    }
    if (user.CanShowDailyBonus()) {
        // Set before the daily bonus opens, and only on a start where that bonus is due.
        user.SetCanShowTryDecor(true);
        ShowDailyBonusMenu();
    }
}

engine::GameObject* UIManager::LoadMenuObject(const char* path, engine::Transform* parent) {
    auto prefab = engine::Resources::Load<engine::Prefab>(path);
    if (!prefab) return nullptr;
    engine::GameObject* go = prefab->Instantiate(parent);
    if (!go) return nullptr;
    // Position and scale are reset so that the menu sits at its parent's origin at full size,
    // whatever the prefab had stored.
    go->transform().SetLocalPosition({0, 0, 0});
    go->transform().SetLocalScale({1, 1, 1});
    return go;
}

void UIManager::ShowMainMenu() {
    // The room is the main menu's backdrop, so it is switched on before the menu appears.
    ActiveRoom(true);
    if (UIMenu* m = mainMenu.Get()) m->Show();
}

void UIManager::ShowIngameMenu() {
    if (IngameMenu* m = ingameMenu.Get()) m->Show();
}

void UIManager::ShowWinMenu() {
    // The in-game screen closes first. The economy display and the sound do not depend on the win
    // layout, so they still come if that fails to load.
    if (IngameMenu* m = ingameMenu.Get()) m->Hide();
    if (EconomyMenu* e = EconomyMenu::Instance()) e->Show();
    PlayOneShot("Win");
    if (WinMenu* m = Ensure(winMenu, pathWinMenu, parentUI1.Get())) m->Show();
}

void UIManager::ShowLoseMenu() {
    if (IngameMenu* m = ingameMenu.Get()) m->Hide();
    if (EconomyMenu* e = EconomyMenu::Instance()) e->Show();
    PlayOneShot("Lose");
    if (LoseMenu* m = Ensure(loseMenu, pathLoseMenu, parentUI1.Get())) m->Show();
}

void UIManager::ShowDailyBonusMenu() {
    if (UIMenu* m = Ensure(dailyBonusMenu, pathDailyBonusMenu, parentUI1.Get())) m->Show();
}

void UIManager::ShowTryDecorMenu(const ItemDecorRewardData& idDecorReward) {
    TryDecorMenu* m = Ensure(tryDecorMenu, pathTryDecorMenu, parentUI1.Get());
    if (!m) return;
    // Must be set before Show, which reads it for the event, the picture and the name.
    m->idDecorReward = idDecorReward;
    m->Show();
}

void UIManager::ShowTutorialDecorMenu() {
    if (TutorialDecorMenu* m = Ensure(tutorialDecorMenu, pathTutorialDecorMenu, parentUI1.Get())) m->Show();
}

void UIManager::ShowDecorMenu() {
    if (DecorMenu* m = Ensure(decorMenu, pathDecorMenu, parentUI1.Get())) m->Show();
}

void UIManager::ShowLevelMenu() {
    if (UIMenu* m = Ensure(levelMenu, pathLevelMenu, parentUI1.Get())) m->Show();
}

void UIManager::ShowShopSkinMenu() {
    if (UIMenu* m = Ensure(shopSkinMenu, pathShopSkinMenu, parentUI1.Get())) m->Show();
}

void UIManager::ShowShopToiletMenu() {
    if (UIMenu* m = Ensure(shopToiletMenu, pathShopToiletMenu, parentUI1.Get())) m->Show();
}

void UIManager::ShowRateMenu() {
    if (UIMenu* m = Ensure(rateMenu, pathRateMenu, parentUI2.Get())) m->Show();
}

void UIManager::ShowTrySkinMenu() {
    if (TrySkinMenu* m = Ensure(trySkinMenu, pathTrySkinMenu, parentUI1.Get())) m->Show();
}

void UIManager::ShowTryToiletMenu() {
    if (UIMenu* m = Ensure(tryToiletMenu, pathTryToiletMenu, parentUI1.Get())) m->Show();
}

void UIManager::ShowNoticeMenu(const std::string& notice, bool checkInternet) {
    NoticePanel* n = Ensure(noticeMenu, pathNoticeMenu, parentUI2.Get());
    if (!n) return;
    // Both values are stored before Show, on a panel that is reused, so each call replaces the
    // previous notice and its flag.
    n->content = notice;
    n->checkInternet = checkInternet;
    n->Show();
}

void UIManager::ShowAdsLoadingMenu() {
    if (AdsLoadingMenu* m = Ensure(adsLoadingMenu, pathAdsLoadingMenu, parentUI2.Get())) m->Show();
}

void UIManager::ShowQuitMenu() {
    if (UIMenu* m = Ensure(quitMenu, pathQuitMenu, parentUI2.Get())) m->Show();
}

void UIManager::Update() {
    if (!engine::Input::BackRequested()) return;
    // Either parent will do as a starting point, because the loop climbs to the topmost ancestor.
    // Routing from there can also reach menus that are not under the chosen parent.
    engine::Transform* root = parentUI1.Get() ? parentUI1.Get() : parentUI2.Get();
    if (!root) return;
    while (root->Parent()) root = root->Parent();
    BackNavigation::Route(*root);
}

void UIManager::SetBG(int id) {
    engine::SpriteRenderer* r = bg.Get();
    if (!r) return;
    if (id < 0) {
        // A negative id only hides the background. idBG keeps its value, so SetBG(3), SetBG(-1),
        // SetBG(3) shows the same sprite again without reloading it.
        r->gameObject().SetActive(false);
        return;
    }
    // Activated before the comparison below, or a hidden background asked for with the same id
    // would stay hidden.
    r->gameObject().SetActive(true);
    // While idBG is still 0, SetBG(0) also returns here and keeps the sprite already on the
    // renderer.
    if (id == idBG) return;
    r->SetSprite(LevelHost::Instance()->LoadSprite("BG/" + std::to_string(id)));
    idBG = id;
}

bool UIManager::OnPointerDown() const {
    // Only the first touch counts, and the count is tested before GetTouch(0) so that the touch
    // exists. The result is true just while that touch is in its Began phase.
    return engine::Input::TouchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began;
}

bool UIManager::OnPointerUp() const {
    return engine::Input::TouchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Ended;
}

bool UIManager::IsPoiterUI() const {
    return engine::Input::TouchCount() > 0 && engine::EventSystem::IsPointerOverUI(engine::Input::GetTouch(0).fingerId);
}

engine::Vec3 UIManager::PositionTouch() const {
    // With no touch the result is the origin, which looks the same as a touch at (0, 0); test for
    // a touch first where that matters.
    if (engine::Input::TouchCount() == 0) return {0, 0, 0};
    const engine::Vec2 p = engine::Input::GetTouch(0).position;
    return {p.x, p.y, 0};
}

void UIManager::RegisterType() {
    using engine::TypeRegistry;
    // Of the menus, only the two placed in the scene are registered as fields; Ensure fills the
    // others at run time.
    TypeRegistry::Register<UIManager>("UIManager")
        .Base<engine::Component>()
        .Field<bool>("canDestroyOnLoad", &UIManager::canDestroyOnLoad)
        .Field("mainMenu", &UIManager::mainMenu)
        .Field("ingameMenu", &UIManager::ingameMenu)
        .Field("parentUI1", &UIManager::parentUI1)
        .Field("parentUI2", &UIManager::parentUI2)
        .Field("bg", &UIManager::bg)
        .Field("idBG", &UIManager::idBG)
        .Field("roomsTF", &UIManager::roomsTF)
        .Field("vfxDecors", &UIManager::vfxDecors)
        .Field("roomObj", &UIManager::roomObj)
        .Field("currentTypeDecortItem", &UIManager::currentTypeDecortItem)
        .Field("hasDecor", &UIManager::hasDecor)
        .Method("ShowMainMenu", &UIManager::ShowMainMenu)
        .Method("ShowIngameMenu", &UIManager::ShowIngameMenu)
        .Method("ShowWinMenu", &UIManager::ShowWinMenu)
        .Method("ShowLoseMenu", &UIManager::ShowLoseMenu)
        .Method("ShowDailyBonusMenu", &UIManager::ShowDailyBonusMenu)
        .Method("ShowTutorialDecorMenu", &UIManager::ShowTutorialDecorMenu)
        .Method("ActiveRoom", &UIManager::ActiveRoom)
        .Method("ShowDecorMenu", &UIManager::ShowDecorMenu)
        .Method("ShowLevelMenu", &UIManager::ShowLevelMenu)
        .Method("ShowShopSkinMenu", &UIManager::ShowShopSkinMenu)
        .Method("ShowShopToiletMenu", &UIManager::ShowShopToiletMenu)
        .Method("ShowRateMenu", &UIManager::ShowRateMenu)
        .Method("ShowTrySkinMenu", &UIManager::ShowTrySkinMenu)
        .Method("ShowTryToiletMenu", &UIManager::ShowTryToiletMenu)
        .Method("ShowAdsLoadingMenu", &UIManager::ShowAdsLoadingMenu)
        .Method("ShowQuitMenu", &UIManager::ShowQuitMenu)
        .Method("SetBG", &UIManager::SetBG);
}

}  // namespace game

namespace {
// The variable exists for its initializer, which runs at program start and hands ProcessState the
// function that clears the start-in-level flag. That flag is static, so it outlives any single
// manager.
[[maybe_unused]] const bool kStartInLevelOwned =
    engine::ProcessState::Own("menu manager start", [] { game::UIManager::ClearStartInLevel(); });
}  // namespace
