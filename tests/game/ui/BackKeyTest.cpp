// Escape (the phone's back key) on every screen of the game scene: the topmost open
// menu acts as its own close, back or home control would.
#include "ScreensFixture.h"
#include "engine/core/Input.h"
#include "engine/ui/UIDriver.h"
#include "game/profile/UserConfig.h"
#include "game/ui/DailyBonusMenu.h"
#include "game/ui/FadeMenu.h"
#include "game/ui/IngameMenu.h"
#include "game/ui/MainMenu.h"
#include "game/ui/UIManager.h"

namespace screens_test {

namespace {

// Opens the game scene on a chosen start screen, presses back through the engine's input and looks
// at which menus are left.
class BackKeyTest : public ScreensFixture {
protected:
    // A profile past level 6 starts in the main menu, else in a level.
    void Open(bool mainMenu) {
        // The profile is filled in before OpenGame because the scene picks its first screen from
        // it: level 9 gives the main menu, a fresh profile a level.
        game::UserConfig::Instance().Init();
        if (mainMenu) {
            game::UserConfig::Instance().SetBestLevel(9);
            game::UserConfig::Instance().SetCurLevel(9);
        }
        OpenGame();
        ui = game::UIManager::Existing();
        ASSERT_NE(ui, nullptr);
        Run(0.5);
        // The daily bonus of a fresh profile sits on top; it has a case of its own.
        if (HideDailyBonus()) Run(1.0);
    }
    // The key press is only noted by the input; the step lets the menus act on it.
    void Back() {
        engine::Input::Back();
        Step();
    }
    // As a player clicks it: it must be on top and interactable.
    static bool Click(const std::string& path) {
        // A failed click is reported here with its reason, and the result lets the caller stop
        // with an ASSERT.
        std::string error;
        const bool ok = engine::ClickUIPath(path, error);
        EXPECT_TRUE(ok) << error;
        return ok;
    }
    bool FadeRunning() { return game::FadeMenu::Existing()->fadeMenu.Live()->ActiveSelf(); }

    game::UIManager* ui = nullptr;
};

// One row of the table: how to reach a screen and what must be visible or gone after a single back
// press. An empty list checks nothing, as for the try-skin offer, where only its closing matters.
struct BackCase {
    const char* screen;
    bool startInMainMenu;
    std::function<void(game::UIManager&)> open;
    std::vector<const char*> shownAfter;
    std::vector<const char*> hiddenAfter;
};

}  // namespace

// Rows that differ only in the start screen matter: the daily bonus must close onto whatever lay
// beneath it, the main menu in one row and the level in the other.
TEST_F(BackKeyTest, EscapeOnEveryScreenLeadsWhereItsOwnControlWould) {
    const std::vector<BackCase> cases = {
        {"level", false, [](game::UIManager&) {}, {"MainMenu"}, {"IngameMenu"}},
        {"main menu", true, [](game::UIManager&) {}, {"MainMenu", "QuitPanel"}, {}},
        {"quit question", true, [](game::UIManager& m) { m.ShowQuitMenu(); }, {"MainMenu"}, {"QuitPanel"}},
        {"daily bonus over the main menu",
         true,
         [](game::UIManager& m) { m.ShowDailyBonusMenu(); },
         {"MainMenu"},
         {"DailyBonusMenu"}},
        {"daily bonus over a level",
         false,
         [](game::UIManager& m) { m.ShowDailyBonusMenu(); },
         {"IngameMenu"},
         {"DailyBonusMenu", "MainMenu"}},
        {"rate panel", false, [](game::UIManager& m) { m.ShowRateMenu(); }, {"IngameMenu"}, {"RatePanel"}},
        {"notice",
         false,
         [](game::UIManager& m) { m.ShowNoticeMenu("Hello", false); },
         {"IngameMenu"},
         {"NoticePanel", "MainMenu"}},
        {"try-skin offer", false, [](game::UIManager& m) { m.ShowTrySkinMenu(); }, {}, {"TrySkinMenu"}},
        {"win screen", false, [](game::UIManager& m) { m.ShowWinMenu(); }, {"MainMenu"}, {"WinMenu"}},
        {"lose screen", false, [](game::UIManager& m) { m.ShowLoseMenu(); }, {"MainMenu"}, {"LoseMenu"}},
        {"skin shop", true, [](game::UIManager& m) { m.ShowShopSkinMenu(); }, {"MainMenu"}, {"ShopSkinMenu"}},
        {"toilet shop", true, [](game::UIManager& m) { m.ShowShopToiletMenu(); }, {"MainMenu"}, {"ShopToiletMenu"}},
        {"level select", true, [](game::UIManager& m) { m.ShowLevelMenu(); }, {"MainMenu"}, {"LevelMenu"}},
        {"skin shop over the win screen",
         false,
         [](game::UIManager& m) {
             // Two menus are stacked so that one press can be seen to close the upper one only and
             // leave the win screen.
             m.ShowWinMenu();
             m.ShowShopSkinMenu();
         },
         {"WinMenu"},
         {"ShopSkinMenu"}},
        {"decor menu", true, [](game::UIManager& m) { m.ShowDecorMenu(); }, {"MainMenu"}, {"DecorMenu"}},
        {"decor tutorial", false, [](game::UIManager& m) { m.ShowTutorialDecorMenu(); }, {}, {"TutorialDecorMenu"}},
        {"try-toilet offer", true, [](game::UIManager& m) { m.ShowTryToiletMenu(); }, {"MainMenu"}, {"TryToiletMenu"}},
    };
    for (const BackCase& c : cases) {
        SCOPED_TRACE(c.screen);
        // Every row gets a fresh scene, so menus and profile changes from one row cannot affect
        // the next.
        TearDown();
        SetUp();
        Open(c.startInMainMenu);
        c.open(*ui);
        // Gives the menu time to finish opening before the key arrives.
        Run(1.0);
        Back();
        Run(2.0);  // a fade, where the screen leaves through one
        for (const char* name : c.shownAfter) EXPECT_TRUE(Shown(name)) << name << " should be on screen";
        for (const char* name : c.hiddenAfter) EXPECT_FALSE(Shown(name)) << name << " should be closed";
        // Holds for all rows, including the quit question, where back means stay. From the main
        // menu the press only brings up that question.
        EXPECT_FALSE(engine->quitRequested);
    }
}

TEST_F(BackKeyTest, MainMenuSettingsFoldBeforeTheQuitQuestion) {
    Open(true);
    game::MainMenu* menu = dynamic_cast<game::MainMenu*>(ui->mainMenu.Live());
    ASSERT_NE(menu, nullptr);
    menu->PressedSettingBtn();
    Run(0.5);
    // Without this check the first press could find nothing to fold, and the test would no longer
    // show the order.
    ASSERT_TRUE(menu->expandSetting);
    Back();
    Run(0.5);
    EXPECT_FALSE(menu->expandSetting);
    EXPECT_FALSE(Shown("QuitPanel"));
    // The first press was used up by folding the settings, so it takes a second one to reach the
    // quit question.
    Back();
    Run(0.5);
    EXPECT_TRUE(Shown("QuitPanel"));
}

TEST_F(BackKeyTest, QuitOnTheQuestionEndsTheRunAndStayKeepsIt) {
    Open(true);
    Back();
    Run(0.5);
    ASSERT_TRUE(Shown("QuitPanel"));
    ASSERT_TRUE(Click("Game/Canvas/Overlays/QuitMenu/Popup/StayBtn"));
    Run(0.5);
    EXPECT_FALSE(Shown("QuitPanel"));
    EXPECT_FALSE(engine->quitRequested);
    // Staying must leave the menu usable, so the question has to open again on the next press.
    Back();
    Run(0.5);
    ASSERT_TRUE(Click("Game/Canvas/Overlays/QuitMenu/Popup/QuitBtn"));
    // No frame is stepped in between: the click itself sets the flag.
    EXPECT_TRUE(engine->quitRequested);
}

TEST_F(BackKeyTest, NothingHappensWhileAFadeCoversTheScreen) {
    Open(false);
    Back();  // home: the fade starts
    // The fade must really be running before the second press, or that press would reach an
    // uncovered menu.
    Step();
    ASSERT_TRUE(FadeRunning());
    // This press must be dropped, not saved up. If it were handled after the fade, the main menu
    // would answer it with the quit question.
    Back();
    Run(2.0);
    EXPECT_TRUE(Shown("MainMenu"));
    EXPECT_FALSE(Shown("QuitPanel"));
}

}  // namespace screens_test
