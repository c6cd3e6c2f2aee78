// The start-up scene: six seconds of title, then online the bar fills over two seconds
// and the game scene opens; offline the connection notice with Retry, which waits the
// six seconds again and proceeds once the network is back.
#include "ScreensFixture.h"
#include "engine/motion/SkeletonGraphic.h"
#include "engine/motion/TrackEntry.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/LoadingManager.h"
#include "game/ui/NoticePanel.h"

namespace screens_test {

namespace {

class StartUpTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        OpenStartUp();
        loading = engine::GameObject::FindObjectOfType<game::LoadingManager>();
        ASSERT_NE(loading, nullptr);
        ASSERT_TRUE(loading->loadingObj.Live() && loading->vfx.Live() && loading->noticePanel.Live() &&
                    loading->loadingImg.Live() && loading->title.Live());
        start = When("scene", "StartUp");
        ASSERT_GE(start, 0);
    }
    bool BarShown() const { return loading->loadingObj.Live()->ActiveSelf(); }
    bool Waiting() const { return loading->vfx.Live()->ActiveSelf(); }
    bool NoticeUp() const { return loading->noticePanel.Live()->gameObject().ActiveSelf(); }
    float Fill() const { return loading->loadingImg.Live()->FillAmount(); }
    std::string TitleAnimation() const {
        const engine::TrackEntry* e = loading->title.Live()->AnimationState().GetCurrent(0);
        return e ? e->AnimationName() : "";
    }
    void PressRetry() {
        engine::GameObject* ok = Find(&loading->noticePanel.Live()->gameObject(), "Popup/OkBtn");
        ASSERT_NE(ok, nullptr);
        ok->GetComponent<engine::Button>()->Press();
    }
    bool InGame() { return When("scene", "Game") >= 0; }

    game::LoadingManager* loading = nullptr;
    double start = 0;
};

}  // namespace

TEST_F(StartUpTest, OnlineTitleForSixSecondsThenTwoSecondFillThenTheGame) {
    EXPECT_EQ(TitleAnimation(), "start");
    Run(1.2);
    EXPECT_EQ(TitleAnimation(), "idle");  // queued behind "start", looping

    const float authoredFill = Fill();
    ASSERT_LT(authoredFill, 1.0f);
    Run(start + 5.9 - Now());
    EXPECT_FALSE(BarShown());
    EXPECT_TRUE(Waiting());
    ASSERT_TRUE(RunUntil([&] { return BarShown(); }, 1.0));
    EXPECT_NEAR(Now() - start, 6.0, 2 * kDt);
    EXPECT_FALSE(Waiting());

    // The fill starts once the load waits at 0.9, and is linear.
    ASSERT_TRUE(RunUntil([&] { return Fill() > authoredFill; }, 1.0));
    const double fillStart = Now() - kDt;
    EXPECT_FALSE(InGame());
    Run(1.0);
    EXPECT_NEAR(Fill(), authoredFill + (1.0f - authoredFill) * 0.5f, 0.02f);
    EXPECT_FALSE(InGame());
    ASSERT_TRUE(RunUntil([&] { return InGame(); }, 1.5));
    const double entered = When("scene", "Game");
    EXPECT_NEAR(entered - fillStart, 2.0, 3 * kDt);
    EXPECT_GE(entered - start, 8.0);

    // The first online start stored its first-open values.
    EXPECT_EQ(engine::Preferences::GetInt("IsFirstOpen", 0), 1);
}

TEST_F(StartUpTest, OfflineShowsTheNoticeAndRetryProceedsOnceTheNetworkIsBack) {
    SetNetwork(false);
    Run(start + 5.9 - Now());
    EXPECT_FALSE(NoticeUp());
    ASSERT_TRUE(RunUntil([&] { return NoticeUp(); }, 1.0));
    EXPECT_NEAR(Now() - start, 6.0, 2 * kDt);
    EXPECT_EQ(loading->noticePanel.Live()->contentTxt.Live()->GetText(), "Internet Connection Error");
    EXPECT_FALSE(BarShown());
    EXPECT_FALSE(Waiting());
    Run(10);  // nothing happens until Retry
    EXPECT_FALSE(InGame());
    EXPECT_FALSE(BarShown());

    // Retry while still offline: the notice closes, the wait runs again, the notice is back.
    PressRetry();
    const double retry1 = Now();
    EXPECT_TRUE(Waiting());
    Run(1.0);
    EXPECT_FALSE(NoticeUp());
    ASSERT_TRUE(RunUntil([&] { return NoticeUp(); }, 6.0));
    EXPECT_NEAR(Now() - retry1, 6.0, 2 * kDt);
    EXPECT_EQ(Count("menu", "NoticePanel"), 3);  // shown, hidden, shown again
    EXPECT_FALSE(InGame());
    EXPECT_EQ(engine::Preferences::GetInt("IsFirstOpen", 0), 0);  // first-open steps wait for an online start

    // Network back: Retry goes on to the bar and the game scene.
    SetNetwork(true);
    PressRetry();
    const double retry2 = Now();
    ASSERT_TRUE(RunUntil([&] { return BarShown(); }, 6.5));
    EXPECT_NEAR(Now() - retry2, 6.0, 2 * kDt);
    ASSERT_TRUE(RunUntil([&] { return InGame(); }, 3.0));
    EXPECT_GE(When("scene", "Game") - retry2, 8.0);
    EXPECT_EQ(engine::Preferences::GetInt("IsFirstOpen", 0), 1);
}

}  // namespace screens_test
