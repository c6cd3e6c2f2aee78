// In the game scene: the fade's timings (covered within 1.0 s, uncovered 0.5 s later),
// the in-game menu locking skip, home and replay from "EndGame" to the next
// "LoadLevel", and the offline notice that holds the level until the network is back.
#include "ScreensFixture.h"
#include "engine/core/EventBus.h"
#include "engine/motion/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/FakeAdManager.h"
#include "game/core/EventVariables.h"
#include "game/profile/UserConfig.h"
#include "game/services/MarlowBridge.h"
#include "game/ui/FadeMenu.h"
#include "game/ui/IngameMenu.h"
#include "game/ui/NoticePanel.h"
#include "game/ui/TransitionUI.h"
#include "game/ui/UIManager.h"

namespace screens_test {

namespace {

class GameSceneTest : public ScreensFixture {
protected:
    void Open() {
        OpenGame();
        fade = game::FadeMenu::Existing();
        ui = game::UIManager::Existing();
        ASSERT_NE(fade, nullptr);
        ASSERT_NE(ui, nullptr);
        ASSERT_TRUE(fade->fadeMenu.Live() && fade->blockObj.Live() && fade->transitionUI.Live());
        ingame = ui->ingameMenu.Live();
        ASSERT_NE(ingame, nullptr);
    }
    bool Layer() const { return fade->fadeMenu.Live()->ActiveSelf(); }
    bool Blocker() const { return fade->blockObj.Live()->ActiveSelf(); }

    game::FadeMenu* fade = nullptr;
    game::UIManager* ui = nullptr;
    game::IngameMenu* ingame = nullptr;
};

}  // namespace

TEST_F(GameSceneTest, FadeCoversThenRunsTheCallbackThenUncoversAfterHalfASecond) {
    Open();
    ASSERT_FALSE(Layer());
    engine::CanvasGroup* cover = fade->transitionUI.Live()->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(cover, nullptr);
    double covered = -1;
    bool blockedWhenCovered = false;
    float alphaWhenCovered = 0;
    const double t0 = Now();
    fade->Fade([&] {
        covered = Now();
        blockedWhenCovered = Blocker() && Layer();
        alphaWhenCovered = cover->alpha;
    });
    EXPECT_TRUE(Layer());
    EXPECT_TRUE(Blocker());
    Step();
    EXPECT_LT(cover->alpha, 0.2f);  // fading in, not cut in
    ASSERT_TRUE(RunUntil([&] { return covered >= 0; }, 1.0));
    EXPECT_LT(covered - t0, 1.0);  // the authored "FadeIn" calls back while the cover is up
    EXPECT_TRUE(blockedWhenCovered);
    EXPECT_FLOAT_EQ(alphaWhenCovered, 1.0f);

    ASSERT_TRUE(RunUntil([&] { return !Blocker(); }, 1.0));
    EXPECT_NEAR(Now() - t0, 1.0, 2 * kDt);
    EXPECT_TRUE(Layer());
    EXPECT_EQ(fade->transitionUI.Live()->anim.Live()->CurrentState(), "FadeOut");
    Run(0.25);
    EXPECT_GT(cover->alpha, 0.1f);
    EXPECT_LT(cover->alpha, 0.9f);
    ASSERT_TRUE(RunUntil([&] { return !Layer(); }, 1.0));
    EXPECT_NEAR(Now() - t0, 1.5, 2 * kDt);
    EXPECT_FALSE(Logged("animation 'FadeIn' on 'Cover': no object at 'Cover'"));
}

TEST_F(GameSceneTest, SecondFadeBeforeTheCoverReplacesThePendingCallback) {
    Open();
    int first = 0, second = 0;
    fade->Fade([&] { ++first; });
    Run(0.2);
    fade->Fade([&] { ++second; });
    Run(2.0);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(Layer());
    EXPECT_FALSE(Blocker());
    fade->transitionUI.Live()->EndFadeIn();  // nothing pending: nothing runs
    EXPECT_EQ(second, 1);
}

TEST_F(GameSceneTest, EndGameLocksSkipHomeAndReplayUntilTheNextLevelLoads) {
    Open();
    auto* ads = game::MarlowBridge::Get()->gameObject().AddComponent<testing_support::FakeAdManager>();
    game::MarlowBridge::Get()->maxAds = ads;
    game::UserConfig& user = game::UserConfig::Instance();
    // A player past the level that starts the adverts, with no capping: an unlocked
    // home or replay press would ask for an interstitial.
    user.SetBestLevel(game::RemoteConfig::Instance()->LevelShowAds());
    game::RemoteConfig::Instance()->SetTimeShowAds(0);
    Run(0.5);
    ASSERT_EQ(user.CurLevel(), 1);
    // The events below stand for a level's end; the level's own characters would act
    // on them too, so the level goes first.
    game::GameManager::Instance()->RecycleLevel();
    Step();

    struct Case {
        const char* button;
        std::function<void()> press;
    };
    const Case cases[] = {{"skip", [&] { ingame->PressedSkipBtn(); }},
                          {"home", [&] { ingame->PressedHomeBtn(); }},
                          {"replay", [&] { ingame->PressedReplayBtn(); }}};
    for (const bool won : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.button) + (won ? " after a win" : " after a loss"));
            // A level starts loading: the buttons are live.
            engine->Events().Emit(game::EventVariables::LoadLevel);
            EXPECT_TRUE(ingame->canControlUI);
            Run(0.2);  // past the sound service's repeat filter
            const double t = Now();
            engine->Events().Emit(game::EventVariables::EndGame, won, 0.0f);
            Step();
            EXPECT_FALSE(ingame->canControlUI);
            EXPECT_GE(When("sound", won ? "Complete" : "CantComplete", t), 0);

            const int level = user.CurLevel();
            const int recycles = Count("event", game::EventVariables::RecycleLevel);
            c.press();
            Step();
            EXPECT_FALSE(Layer()) << "no fade while locked";
            EXPECT_EQ(user.CurLevel(), level);
            EXPECT_EQ(Count("event", game::EventVariables::RecycleLevel), recycles);
            EXPECT_TRUE(ads->calls.empty() || ads->calls.back().rfind("ShowInterAds", 0) != 0);

            // The hint is never locked.
            ingame->PressedHintBtn();
            ASSERT_FALSE(ads->calls.empty());
            EXPECT_EQ(ads->calls.back(), "ShowRewardAds hint_level");
        }
    }

    // Once the next level loads, skip acts again: the next level behind the fade.
    engine->Events().Emit(game::EventVariables::LoadLevel);
    ASSERT_TRUE(ingame->canControlUI);
    ingame->PressedSkipBtn();
    EXPECT_FALSE(ingame->canControlUI);  // cleared before the fade, so a second press is ignored
    EXPECT_TRUE(Layer());
    EXPECT_EQ(user.CurLevel(), 2);
    ingame->PressedSkipBtn();
    EXPECT_EQ(user.CurLevel(), 2);
    const double pressed = Now();
    ASSERT_TRUE(RunUntil(
        [&] {
            return When("level",
                        "Levels/Level" + std::to_string(game::RemoteConfig::Instance()->levelConfig->levels[1].prefab),
                        pressed) >= 0;
        },
        1.0));
    EXPECT_TRUE(ingame->canControlUI);  // the new level's "LoadLevel"
    EXPECT_EQ(ingame->levelTxt.Live()->GetText(), "Level 2");

    // Unlocked, the same player's replay asks for the interstitial the locked presses
    // did not.
    ingame->PressedReplayBtn();
    ASSERT_FALSE(ads->calls.empty());
    EXPECT_EQ(ads->calls.back(), "ShowInterAds replay_level");
}

TEST_F(GameSceneTest, OfflineLevelStartHoldsTheNoticeUntilTheNetworkReturns) {
    SetNetwork(false);
    Open();
    game::NoticePanel* notice = ui->noticeMenu.Live();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->gameObject().ActiveSelf());
    EXPECT_TRUE(notice->checkInternet);
    EXPECT_EQ(notice->contentTxt.Live()->GetText(), "Internet Connection Error");
    ASSERT_TRUE(notice->noInternetObj.Live());
    EXPECT_TRUE(notice->noInternetObj.Live()->ActiveSelf());
    Run(1.0);

    // Closed while offline: the box goes, the dimmer and the no-connection effect stay.
    notice->Hide();
    Run(3.0);
    EXPECT_TRUE(notice->gameObject().ActiveSelf());
    ASSERT_TRUE(notice->vfxNoInternet.Live());
    EXPECT_TRUE(notice->vfxNoInternet.Live()->ActiveSelf());
    EXPECT_FLOAT_EQ(notice->popup.Live()->LocalScale().x, 0.0f);

    SetNetwork(true);
    const double back = Now();
    ASSERT_TRUE(RunUntil([&] { return !notice->gameObject().ActiveSelf(); }, 1.5));
    EXPECT_LE(Now() - back, 1.0 + 2 * kDt);
    EXPECT_FALSE(Shown("NoticePanel"));
}

}  // namespace screens_test
