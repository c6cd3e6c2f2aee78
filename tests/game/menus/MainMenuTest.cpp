/*
 * Exercises the main menu from its loaded layout: what a showing sets up, what its buttons do, and
 * how it hands over to other screens. Most checks change the user's profile, show the menu, and
 * then compare objects in the layout with that profile. Some effects must be visible at once and
 * others after an animation, so the simulated time between a press and its check is part of each
 * test. Tests that need other screens add a UIManager, which holds the screens that the buttons
 * open.
 */
#include <gtest/gtest.h>

#include "engine/core/EventBus.h"
#include "engine/motion/Animation.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Managers.h"
#include "game/core/EventVariables.h"
#include "game/flow/GameManager.h"
#include "game/menus/MenusFixture.h"
#include "game/profile/UserConfig.h"
#include "game/ui/AnimatedButton.h"
#include "game/ui/DecorMenu.h"
#include "game/ui/LevelMenu.h"
#include "game/ui/MainMenu.h"
#include "game/ui/NoticePanel.h"
#include "game/ui/TryDecorMenu.h"
#include "game/ui/UIManager.h"

using game::MainMenu;
using game::UserConfig;

namespace {

class MainMenuTest : public testing_support::MenusFixture {
protected:
    void SetUp() override {
        MenusFixture::SetUp();
        testing_support::MakeGameManager();  // the catalogues
        menu = Load<MainMenu>("UI/MainMenu");
        ASSERT_NE(menu, nullptr);
        Step();
    }
    // Presses the button at `path` below the menu root. A failed ASSERT leaves this helper but not
    // the calling test. Press has no effect on an inactive object, so a button in the folded
    // settings column has to be unfolded before it is clicked.
    void Click(const std::string& path) {
        engine::GameObject* go = Find(&menu->gameObject(), path);
        ASSERT_NE(go, nullptr) << path;
        go->GetComponent<game::AnimatedButton>()->Press();
    }
    bool Active(const engine::Ref<engine::GameObject>& r) const { return r.Live()->ActiveSelf(); }
    int TryDecorOffers() const {
        int n = 0;
        // rfind with start position 0 can match at the beginning alone, so this is a prefix test:
        // "try_decor_3" counts and "my_try_decor_3" does not.
        for (auto& e : EventNames()) n += e.rfind("try_decor_", 0) == 0 ? 1 : 0;
        return n;
    }
    game::UIManager* MakeManager() {
        auto* ui = engine::GameObject::Create("UIManager")->AddComponent<game::UIManager>();
        ui->mainMenu = menu;
        // Both parents are the same canvas, so screens opened by the manager land beside the
        // loaded menu.
        ui->parentUI1 = canvas;
        ui->parentUI2 = canvas;
        return ui;
    }

    MainMenu* menu = nullptr;
};

}  // namespace

TEST_F(MainMenuTest, CrossPromotionSlotIsFilledOnTheFirstShowingOnly) {
    menu->templateCrossPromotion = engine::Prefab::Parse(R"({"name": "Promo"})", "Promo");
    ASSERT_TRUE(menu->templateCrossPromotion);
    engine::Transform* slot = menu->parentCrossPromotion.Live();
    // Four showings, one child: a menu that filled the slot on each showing would end with four.
    for (int i = 0; i < 4; ++i) {
        menu->Show();
        Run(0.2);
        menu->Hide();
        Step();
    }
    EXPECT_TRUE(menu->showCrossPromotion);
    EXPECT_EQ(slot->ChildCount(), 1);
}

TEST_F(MainMenuTest, TryDecorCheckRunsOncePerRunWhateverItFinds) {
    game::UIManager* ui = MakeManager();
    UserConfig& user = UserConfig::Instance();
    user.SetCanShowTryDecor(true);
    user.SetBestLevel(7);
    // A showing that misses a condition must not use up the one check. The flag stays false with
    // no level played, and again with best level 6, and turns true when both conditions hold.
    user.amountPlay = 0;  // no level started yet in this run: not checked
    menu->Show();
    EXPECT_FALSE(menu->isShowDecorReward);
    user.amountPlay = 1;
    user.SetBestLevel(6);  // best level too low: not checked
    menu->Show();
    EXPECT_FALSE(menu->isShowDecorReward);
    user.SetBestLevel(7);
    // The first of these showings makes the check, and the other two must not make a second offer.
    for (int i = 0; i < 3; ++i) {
        menu->Hide();
        menu->Show();
    }
    EXPECT_TRUE(menu->isShowDecorReward);
    // One offer, for an item the player does not own, and not armed again until the
    // next due daily bonus.
    EXPECT_EQ(TryDecorOffers(), 1);
    ASSERT_NE(ui->tryDecorMenu.Live(), nullptr);
    const game::ItemDecorRewardData offered = ui->tryDecorMenu.Live()->idDecorReward;
    // The offer is picked by item and room together, so ownership is checked with both ids.
    EXPECT_FALSE(user.HasDecorItem(offered.idItem, offered.idRoom));
    EXPECT_FALSE(user.CanShowTryDecor());
}

TEST_F(MainMenuTest, MusicToggleIsStoredAndEmittedAtOnce) {
    UserConfig& user = UserConfig::Instance();
    // The expected sequence, false and then true, depends on music being on at the start.
    ASSERT_TRUE(user.Music());
    std::vector<bool> heard;
    auto& bus = engine->Events();
    bus.Subscribe(game::EventVariables::ChangeMusic,
                  [&] { heard.push_back(bus.GetBool(game::EventVariables::ChangeMusic)); });
    menu->Show();
    Click("Settings/SettingBtn");
    // Time for the column to unfold, so that the music button is active and can be pressed.
    Run(0.5);
    Click("Settings/MusicBtn");
    EXPECT_FALSE(user.Music());
    // The default of 1 makes a missing key read as "on", so 0 proves that the setting was really
    // written.
    EXPECT_EQ(engine::Preferences::GetInt("music", 1), 0);
    EXPECT_EQ(heard, (std::vector<bool>{false}));  // same frame, carrying the new value
    EXPECT_FALSE(Active(menu->onMusic));
    EXPECT_TRUE(Active(menu->offMusic));
    Click("Settings/MusicBtn");
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    EXPECT_TRUE(Active(menu->onMusic));

    Click("Settings/SoundBtn");
    Click("Settings/VibrateBtn");
    EXPECT_EQ(engine::Preferences::GetInt("sound", 1), 0);
    // Compared with the profile and not with a fixed value, because the test does not set or check
    // where vibration starts.
    EXPECT_EQ(engine::Preferences::GetInt("vibrate", 1), user.Vibrate() ? 1 : 0);
    EXPECT_TRUE(Active(menu->offSound));
    EXPECT_EQ(Active(menu->onVibrate), user.Vibrate());
    EXPECT_EQ(heard.size(), 2u);  // only music is announced
}

TEST_F(MainMenuTest, SettingsColumnFoldsEvenWhenPressedTwiceQuicklyAndOnHide) {
    menu->Show();
    Run(1.2);
    // The second press comes 0.05 s after the first. An unfold tween left running would go on
    // moving the buttons towards their open positions, so 0.6 s later the test checks that they
    // are folded and inactive.
    menu->PressedSettingBtn();
    Run(0.05);
    menu->PressedSettingBtn();  // the unfold tweens still run
    Run(0.6);
    EXPECT_FALSE(menu->expandSetting);
    EXPECT_FALSE(Active(menu->boardSettingExpand));
    for (auto* b : {menu->musicBtn.Live(), menu->soundBtn.Live(), menu->vibrateBtn.Live()}) {
        EXPECT_FALSE(b->gameObject().ActiveSelf());
        EXPECT_FLOAT_EQ(b->AnchoredPosition().y, game::MainMenu::kFoldedY);
    }

    menu->PressedSettingBtn();
    Run(0.6);
    EXPECT_FLOAT_EQ(menu->musicBtn.Live()->AnchoredPosition().y, MainMenu::kMusicY);
    EXPECT_FLOAT_EQ(menu->soundBtn.Live()->AnchoredPosition().y, MainMenu::kSoundY);
    EXPECT_FLOAT_EQ(menu->vibrateBtn.Live()->AnchoredPosition().y, MainMenu::kVibrateY);
    menu->Hide();  // folds at once, no animation
    EXPECT_FALSE(menu->expandSetting);
    EXPECT_FALSE(Active(menu->boardSettingExpand));
    // No frame runs between Hide and these checks, so the positions have to be set directly and
    // not by a tween.
    EXPECT_EQ(menu->musicBtn.Live()->AnchoredPosition(), engine::Vec2(0, 0));
    EXPECT_FALSE(menu->vibrateBtn.Live()->gameObject().ActiveSelf());
    menu->Show();
    EXPECT_FALSE(menu->expandSetting);
}

TEST_F(MainMenuTest, ShowingSetsLevelTextBadgeEntryAnimationAndHint) {
    UserConfig& user = UserConfig::Instance();
    user.SetCurLevel(12);
    // With these skins owned, the badge depends on coins: it is on with 100000 and off with 0.
    for (int id : {0, 1, 3, 6, 9}) user.UnlockSkin(id);  // the free ones (their price is an advert)
    user.SetCoin(100000);
    menu->Show();
    EXPECT_EQ(menu->levelTxt.Live()->text, "Level 12");
    EXPECT_TRUE(Active(menu->noticeSkin));  // some skin is affordable
    // Read before any frame has run: the entry animation must start from the hidden pose, or the
    // menu would flash in its final place. After 1.2 s the end values are exact.
    EXPECT_EQ(menu->playBtn.Live()->LocalScale().x, 0.0f);
    EXPECT_EQ(menu->bottomRect.Live()->AnchoredPosition().y, MainMenu::kBottomHiddenY);
    Run(1.2);
    EXPECT_EQ(menu->playBtn.Live()->LocalScale(), engine::Vec3(1, 1, 1));
    EXPECT_EQ(menu->settingBtn.Live()->LocalScale(), engine::Vec3(1, 1, 1));
    EXPECT_EQ(menu->bottomRect.Live()->AnchoredPosition().y, 0.0f);
    EXPECT_TRUE(Active(menu->noticeToilet));  // toilets still to take
    user.SetCoin(0);
    const auto& toilets = game::LevelHost::Instance()->data->Row(game::ShopSkinCatalogue::kToiletRow);
    for (size_t id = 0; id < toilets.size(); ++id) user.UnlockToilet(static_cast<int>(id));
    // The profile has changed while the menu is open. The event makes it refresh both badges, with
    // no new showing and no frame in between.
    engine->Events().Emit(game::EventVariables::SpendCoin);
    EXPECT_FALSE(Active(menu->noticeSkin));
    EXPECT_FALSE(Active(menu->noticeToilet));
    // The hint plays 2 s after showing, then every 5 s, and only while shown.
    Run(1.0);
    EXPECT_TRUE(menu->hintPlay.Live()->IsPlaying());
    menu->Hide();
    Run(6.0);
    EXPECT_FALSE(menu->hintPlay.Live()->IsPlaying());
}

TEST_F(MainMenuTest, PastTheLastLevelPlayShowsTheNoticeAndTheOtherButtonsOpenTheirScreens) {
    UserConfig& user = UserConfig::Instance();
    user.SetBestLevel(50);
    user.SetCurLevel(51);
    game::UIManager* ui = MakeManager();
    // With seven days claimed the bonus calendar has nothing to offer. This is set before the
    // first frame, so that the main menu is the screen in front.
    user.SetDailyLogin(7);  // no calendar on top
    Run(0.1);
    Run(1.2);
    ASSERT_TRUE(menu->gameObject().ActiveSelf());
    Click("PlayBtn");
    ASSERT_NE(ui->noticeMenu.Live(), nullptr);
    EXPECT_EQ(ui->noticeMenu.Live()->content, "We are updating more levels. Please wait");
    EXPECT_TRUE(menu->gameObject().ActiveSelf());
    ui->noticeMenu.Live()->Hide();
    // Each screen takes the main menu's place and gives it back when closed.
    struct Case {
        const char* button;
        // A reference, because the manager's slot may be filled by the click itself; a copy taken
        // here would not see the new screen.
        engine::Ref<game::UIMenu>& screen;
        const char* menuType;
    };
    const Case cases[] = {
        {"Bottom/Row/LevelBtn", ui->levelMenu, "LevelMenu"},
        {"Bottom/Row/SkinBtn", ui->shopSkinMenu, "ShopSkinMenu"},
        {"Bottom/Row/ToiletBtn", ui->shopToiletMenu, "ShopToiletMenu"},
    };
    for (const Case& c : cases) {
        Click(c.button);
        game::UIMenu* screen = c.screen.Live();
        ASSERT_NE(screen, nullptr) << c.button;
        EXPECT_EQ(screen->MenuName(), c.menuType);
        EXPECT_TRUE(screen->gameObject().ActiveSelf()) << c.button;
        EXPECT_FALSE(menu->gameObject().ActiveSelf()) << c.button;
        Run(0.5);
        // The level screen is left through its back button handler and the others through Hide.
        // Either way the main menu must be active again in the same frame.
        if (auto* level = dynamic_cast<game::LevelMenu*>(screen)) {
            level->PressedBackBtn();
        } else {
            screen->Hide();
        }
        EXPECT_FALSE(screen->gameObject().ActiveSelf()) << c.button;
        EXPECT_TRUE(menu->gameObject().ActiveSelf()) << c.button;
    }
    // Decor leaves for the decor menu over the room, and its home button comes back.
    Click("Bottom/Row/DecorBtn");
    EXPECT_FALSE(menu->gameObject().ActiveSelf());
    game::DecorMenu* decor = ui->decorMenu.Live();
    ASSERT_NE(decor, nullptr);
    EXPECT_TRUE(decor->gameObject().ActiveSelf());
    decor->Hide();
    EXPECT_FALSE(decor->gameObject().ActiveSelf());
    EXPECT_TRUE(menu->gameObject().ActiveSelf());
}
