#pragma once
// The menu manager: decides on the game scene's first frame whether the player starts
// in the main menu or in a level, creates each loaded menu on first use from its
// resource path and shows it, sets the level background and answers touch queries.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/core/Singleton.h"

namespace engine {
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace game {

class UIMenu;
class IngameMenu;
class WinMenu;
class LoseMenu;
class TrySkinMenu;
class NoticePanel;
class AdsLoadingMenu;
class DecorMenu;
class TutorialDecorMenu;
class TryDecorMenu;
struct ItemDecorRewardData;

class UIManager : public Singleton<UIManager> {
public:
    // A level ends in a screen even when it was started without the game scene (Singleton.h).
    static constexpr bool kCreatedOnDemand = true;
    static void RegisterType();
    static constexpr const char* pathWinMenu = "UI/WinMenu";
    static constexpr const char* pathLoseMenu = "UI/LoseMenu";
    static constexpr const char* pathShopPurchaseMenu = "UI/ShopPurchaseMenu";
    static constexpr const char* pathShopSkinMenu = "UI/ShopSkinMenu";
    static constexpr const char* pathShopToiletMenu = "UI/ShopToiletMenu";
    static constexpr const char* pathDailyBonusMenu = "UI/DailyBonusMenu";
    static constexpr const char* pathRateMenu = "UI/RateMenu";
    static constexpr const char* pathTrySkinMenu = "UI/TrySkinMenu";
    static constexpr const char* pathTryToiletMenu = "UI/TryToiletMenu";
    static constexpr const char* pathNoticeMenu = "UI/NoticeMenu";
    static constexpr const char* pathAdsLoadingMenu = "UI/AdsLoadingMenu";
    static constexpr const char* pathLevelMenu = "UI/LevelMenu";
    static constexpr const char* pathDecorMenu = "UI/DecorMenu";
    static constexpr const char* pathTutorialDecorMenu = "UI/TutorialDecorMenu";
    static constexpr const char* pathTryDecorMenu = "UI/TryDecorMenu";
    static constexpr const char* pathQuitMenu = "UI/QuitMenu";

    // Placed in the scene. The main menu comes with its own screen; any UIMenu serves.
    engine::Ref<UIMenu> mainMenu;
    engine::Ref<IngameMenu> ingameMenu;
    // Loaded on first use.
    engine::Ref<WinMenu> winMenu;
    engine::Ref<LoseMenu> loseMenu;
    engine::Ref<UIMenu> shopSkinMenu;
    engine::Ref<UIMenu> shopToiletMenu;
    engine::Ref<UIMenu> rateMenu;
    engine::Ref<TrySkinMenu> trySkinMenu;
    engine::Ref<UIMenu> tryToiletMenu;
    engine::Ref<NoticePanel> noticeMenu;
    engine::Ref<AdsLoadingMenu> adsLoadingMenu;
    engine::Ref<DecorMenu> decorMenu;
    engine::Ref<UIMenu> dailyBonusMenu;
    engine::Ref<TutorialDecorMenu> tutorialDecorMenu;
    engine::Ref<UIMenu> levelMenu;
    engine::Ref<TryDecorMenu> tryDecorMenu;
    engine::Ref<UIMenu> quitMenu;
    engine::Ref<engine::Transform> parentUI1;
    engine::Ref<engine::Transform> parentUI2;
    engine::Ref<engine::SpriteRenderer> bg;
    int idBG = 0;
    // The room behind the main menu (UIManagerRoom.cpp): one container per decor type,
    // the effect played when that type changes, and the room as a whole.
    std::vector<engine::Ref<engine::Transform>> roomsTF;
    std::vector<engine::Ref<engine::ParticleSystem>> vfxDecors;
    engine::Ref<engine::GameObject> roomObj;
    // Decor type open in the decor menu, -1 while it is closed; the decor price rule reads it.
    int currentTypeDecortItem = 0;
    bool hasDecor = false;

    void Awake() override;
    void Start() override;
    // Escape and the back key, offered to the open menus (BackNavigation).
    void Update() override;
    void OnDestroy() override;

    // The next game scene opens on a level loaded before its first frame (--level):
    // no main menu and no daily bonus over it.
    static void StartInLevel() { startInLevel_ = true; }
    static void ClearStartInLevel() { startInLevel_ = false; }

    void ShowMainMenu();
    void ShowIngameMenu();
    void ShowWinMenu();
    void ShowLoseMenu();
    void ShowDailyBonusMenu();
    void ShowTryDecorMenu(const ItemDecorRewardData& idDecorReward);
    void ShowTutorialDecorMenu();
    void ShowDecorMenu();
    void ShowLevelMenu();
    void ShowShopSkinMenu();
    void ShowShopToiletMenu();
    void ShowRateMenu();
    void ShowTrySkinMenu();
    void ShowTryToiletMenu();
    void ShowNoticeMenu(const std::string& notice, bool checkInternet);
    void ShowAdsLoadingMenu();
    void ShowQuitMenu();
    // Shows or hides the room; the first showing in a scene furnishes it.
    void ActiveRoom(bool active);
    // Plays the change effect of decor type `type` (none for a type without one).
    void PlayDecorVfx(int type);
    // "Decor/Room" + (item + 1) + "/" + type; item -1 is the bare variant.
    static std::string DecorPath(int type, int item);

    void SetBG(int id);

    bool OnPointerDown() const;
    bool OnPointerUp() const;
    bool IsPoiterUI() const;
    engine::Vec3 PositionTouch() const;

    // The menu of type T at `path`, loaded under `parent` when `field` is empty.
    // Null (and a log line) when the layout is missing or has no T on its root.
    template <class T>
    T* Ensure(engine::Ref<T>& field, const char* path, engine::Transform* parent);

private:
    static inline bool startInLevel_ = false;
    engine::GameObject* LoadMenuObject(const char* path, engine::Transform* parent);
    void Decor();
    void ChangeDecor();
    void PlaceDecor(int type, int item);
};

template <class T>
T* UIManager::Ensure(engine::Ref<T>& field, const char* path, engine::Transform* parent) {
    if (T* live = field.Live()) return live;
    engine::GameObject* go = LoadMenuObject(path, parent);
    if (!go) return nullptr;
    T* menu = go->GetComponent<T>();
    field = menu;
    return menu;
}

}  // namespace game
