// Every button of every screen, pressed as a player would (the driver's click: visible,
// interactable, on top) in a fresh game scene: afterwards a screen or the level is on
// show, and no button led into a screen whose layout does not exist. Screens are the
// layouts under assets/UI with a menu on their root, so a new screen is walked as soon
// as its layout ships (opened through the menu manager's "Show" + its name).
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>

#include "ScreensFixture.h"
#include "engine/assets/Prefab.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIDriver.h"
#include "game/FakeAdManager.h"
#include "game/profile/UserConfig.h"
#include "game/services/MarlowBridge.h"
#include "game/ui/AnimatedButton.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIMenu.h"

namespace screens_test {

namespace {

class EveryButtonTest : public ScreensFixture {
protected:
    using Opener = std::function<void(game::UIManager&)>;
    using U = game::UIManager;

    // A new player at level 8 with coins, the daily bonus taken and the decor tutorial
    // seen (so that it does not cover the win screen), in a fresh game scene.
    void Fresh() {
        engine::Preferences::DeleteAll();  // what the last press bought or set
        // A missing layout is remembered as missing; forget it so each press reports it.
        for (const char* path :
             {U::pathWinMenu, U::pathLoseMenu, U::pathShopPurchaseMenu, U::pathShopSkinMenu, U::pathShopToiletMenu,
              U::pathDailyBonusMenu, U::pathRateMenu, U::pathTrySkinMenu, U::pathTryToiletMenu, U::pathNoticeMenu,
              U::pathAdsLoadingMenu, U::pathLevelMenu, U::pathDecorMenu, U::pathTutorialDecorMenu, U::pathTryDecorMenu})
            if (engine::Resources::Locate<engine::Prefab>(path).empty()) engine::Resources::Unload(path);
        engine::Preferences::SetInt("bestLevel", 8);
        engine::Preferences::SetInt("coin", 1000);
        engine::Preferences::SetInt("dailyLogin", 7);
        engine::Preferences::SetInt("FirstShowTutDecor", 1);
        game::UserConfig::ResetInstance();
        OpenGame();
        ads = game::MarlowBridge::Get()->gameObject().AddComponent<testing_support::FakeAdManager>();
        game::MarlowBridge::Get()->maxAds = ads;
        ads->rewardReady = true;
        Run(0.3);
    }
    static game::UIManager& Ui() { return *game::UIManager::Existing(); }
    static void InLevel(game::UIManager& ui) {
        ui.mainMenu.Live()->Hide();
        game::GameManager::Instance()->LoadLevel();
    }

    // How each screen is brought up; screens not listed open through "Show<Name>".
    std::map<std::string, Opener> Openers() {
        return {
            {"MainMenu", [](game::UIManager& ui) { ui.ShowMainMenu(); }},
            {"IngameMenu",
             [](game::UIManager& ui) {
                 InLevel(ui);
                 ui.ShowIngameMenu();
             }},
            {"WinMenu",
             [](game::UIManager& ui) {
                 InLevel(ui);
                 ui.ShowWinMenu();
             }},
            {"LoseMenu",
             [](game::UIManager& ui) {
                 InLevel(ui);
                 ui.ShowLoseMenu();
             }},
            {"DailyBonusMenu",
             [](game::UIManager& ui) {
                 game::UserConfig::Instance().SetDailyLogin(2);
                 ui.ShowDailyBonusMenu();
             }},
            {"TrySkinMenu",
             [](game::UIManager& ui) {
                 game::UserConfig::Instance().SetSkinReward(3);
                 ui.ShowTrySkinMenu();
             }},
            {"NoticeMenu", [](game::UIManager& ui) { ui.ShowNoticeMenu("Not enough coin", false); }},
            {"TryDecorMenu", [](game::UIManager& ui) { ui.ShowTryDecorMenu(game::ItemDecorRewardData(1, 3)); }},
            {"TutorialDecorMenu",
             [](game::UIManager& ui) {
                 InLevel(ui);
                 ui.ShowWinMenu();
                 ui.ShowTutorialDecorMenu();
             }},
        };
    }

    // The layouts under UI/ whose root carries a menu.
    static std::vector<std::string> Screens() {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(engine::Resources::Root() / "UI")) {
            if (e.path().extension() != ".json") continue;
            const std::string name = e.path().stem().string();
            auto prefab = engine::Resources::Load<engine::Prefab>("UI/" + name);
            if (!prefab) continue;
            engine::GameObject* go = prefab->Instantiate(nullptr);
            if (go && go->GetComponent<game::UIMenu>()) out.push_back(name);
            if (go) engine::Object::DestroyImmediate(go);
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    bool Open(const std::string& screen) {
        auto openers = Openers();
        auto it = openers.find(screen);
        if (it != openers.end()) {
            it->second(Ui());
        } else if (!engine::TypeRegistry::Call(Ui(), "Show" + screen)) {
            ADD_FAILURE() << "screen " << screen << ": the menu manager has no Show" << screen;
            return false;
        }
        Run(1.6);  // entry animations
        return true;
    }
    // The shown copy of `screen`: the scene's menus and the loaded ones carry its name.
    static engine::GameObject* ScreenObject(const std::string& screen) {
        for (const char* parent : {"Game/Canvas/Menus/", "Game/Canvas/Overlays/"})
            if (engine::GameObject* go = engine::GameObject::Find(parent + screen); go && go->ActiveInHierarchy())
                return go;
        return nullptr;
    }
    // Paths of the pressable buttons below `root`; repeated names (pooled cards) are
    // made unique so that each path names one button.
    static void Buttons(engine::Transform& t, const std::string& path, std::vector<std::string>& out) {
        engine::GameObject& go = t.gameObject();
        if (!go.ActiveInHierarchy() || t.LocalScale().x == 0) return;
        if (go.GetComponent<engine::Button>() || go.GetComponent<game::AnimatedButton>()) out.push_back(path);
        std::map<std::string, int> seen;
        for (int i = 0; i < t.ChildCount(); ++i) {
            engine::Transform* c = t.GetChild(i);
            const int n = seen[c->gameObject().Name()]++;
            if (n > 0) c->gameObject().SetName(c->gameObject().Name() + "#" + std::to_string(n));
            Buttons(*c, path + "/" + c->gameObject().Name(), out);
        }
    }
    // The driver's "covered by" names something inside the button's own parent.
    static bool CoveredByOwnCell(const std::string& button, const std::string& error) {
        const std::string cell = button.substr(0, button.rfind('/') + 1);
        return error.find("covered by \"" + cell) != std::string::npos;
    }
    static bool ScreenOnShow() {
        for (const char* parent : {"Game/Canvas/Menus", "Game/Canvas/Overlays"}) {
            engine::GameObject* p = engine::GameObject::Find(parent);
            for (int i = 0; p && i < p->transform().ChildCount(); ++i) {
                engine::GameObject& go = p->transform().GetChild(i)->gameObject();
                if (go.ActiveInHierarchy() && go.GetComponent<game::UIMenu>()) return true;
            }
        }
        return false;
    }

    testing_support::FakeAdManager* ads = nullptr;
};

}  // namespace

TEST_F(EveryButtonTest, EveryButtonOfEveryScreenLeadsToAScreenOrTheLevel) {
    const std::vector<std::string> screens = Screens();
    for (const char* known : {"MainMenu", "WinMenu", "LoseMenu", "DecorMenu", "TryDecorMenu", "TutorialDecorMenu"})
        EXPECT_NE(std::find(screens.begin(), screens.end(), known), screens.end()) << known;
    int pressed = 0;
    for (const std::string& screen : screens) {
        Fresh();
        if (!Open(screen)) continue;
        engine::GameObject* root = ScreenObject(screen);
        if (!root) {
            ADD_FAILURE() << "screen " << screen << " did not come up";
            continue;
        }
        std::vector<std::string> buttons;
        const std::string rootPath =
            screen == "NoticeMenu" || screen == "RateMenu" || screen == "AdsLoadingMenu" || screen == "QuitMenu"
                ? "Game/Canvas/Overlays/" + screen
                : "Game/Canvas/Menus/" + screen;
        Buttons(root->transform(), rootPath, buttons);
        for (size_t k = 0; k < buttons.size(); ++k) {
            Fresh();
            ASSERT_TRUE(Open(screen));
            std::vector<std::string> again;
            Buttons(ScreenObject(screen)->transform(), rootPath, again);
            ASSERT_EQ(again.size(), buttons.size())
                << "screen " << screen << " came up differently before pressing " << buttons[k];
            const size_t logsBefore = logLines.size();
            std::string error;
            const bool clicked = engine::ClickUIPath(again[k], error);
            // Switched off (the cross-promotion card without a campaign) or under its own
            // cell's cover (a locked level): a player cannot press it, so it leads nowhere.
            if (!clicked && (error.find("not interactable") != std::string::npos || CoveredByOwnCell(again[k], error)))
                continue;
            if (!clicked) {
                // Out of a list's view: scrolled to, as a player would drag the list.
                engine::ScrollRect* list = nullptr;
                for (engine::Transform* t = &engine::GameObject::Find(again[k])->transform(); t && !list;
                     t = t->Parent())
                    list = t->gameObject().GetComponent<engine::ScrollRect>();
                ASSERT_NE(list, nullptr) << error;
                bool reached = false;
                for (int step = 0; step <= 20 && !reached; ++step) {
                    const float f = static_cast<float>(step) / 20.0f;
                    list->SetNormalizedPosition({list->horizontal ? f : 0.0f, list->vertical ? 1.0f - f : 0.0f});
                    Step();
                    reached = engine::ClickUIPath(again[k], error);
                    if (!reached && CoveredByOwnCell(again[k], error)) break;
                }
                if (!reached && CoveredByOwnCell(again[k], error)) continue;
                ASSERT_TRUE(reached) << error;
            }
            ++pressed;
            // Long enough for a fade; an advert it asks for is watched to the end.
            for (int i = 0; i < 4; ++i) {
                Run(0.5);
                if (!ads->pendingReward.Empty()) {
                    engine::CallbackList reward = std::move(ads->pendingReward);
                    ads->pendingReward.Clear();
                    reward.Invoke();
                }
            }
            EXPECT_TRUE(ScreenOnShow()) << again[k] << " left nothing on screen";
            for (size_t i = logsBefore; i < logLines.size(); ++i)
                EXPECT_EQ(logLines[i].find("cannot load Prefab 'UI/"), std::string::npos)
                    << again[k] << " led into a screen that does not exist: " << logLines[i];
        }
    }
    EXPECT_GT(pressed, 30);
}

}  // namespace screens_test
