/*
 * Tests the rating panel: choosing stars, sending the rating, closing without rating, and the
 * dog's skin. Sending stores that the user has rated, and requests a review if the chosen score
 * reaches the threshold from the remote configuration. The fixture shows the panel with an MREC ad
 * ready and replaces the URL opener with a recording one, so the tests can follow both the ad
 * switch and the store fallback.
 */
#include <gtest/gtest.h>

#include "engine/motion/SkeletonGraphic.h"
#include "engine/platform/Device.h"
#include "engine/platform/DeviceNullOpener.h"
#include "engine/ui/Image.h"
#include "game/Managers.h"
#include "game/flow/GameManager.h"
#include "game/menus/MenusFixture.h"
#include "game/profile/UserConfig.h"
#include "game/remote/RemoteConfig.h"
#include "game/ui/AnimatedButton.h"
#include "game/ui/RatePanel.h"

using game::RatePanel;
using game::UserConfig;

namespace {

class RatePanelTest : public testing_support::MenusFixture {
protected:
    void SetUp() override {
        MenusFixture::SetUp();
        opener = new engine::DeviceNullOpener();
        previous = engine::Device::UseUrlOpener(std::unique_ptr<engine::DeviceUrlOpener>(opener));
        panel = Load<RatePanel>("UI/RateMenu");
        ASSERT_NE(panel, nullptr);
        ASSERT_EQ(panel->stars.size(), 5u);
        // Allowed and ready have to be set before Show, because the tests expect the ad to be up
        // once the panel has appeared.
        game::RemoteConfig::Instance()->SetAllowShowMRECAds(true);
        ads->mrecReady = true;
        panel->Show();
        Run(0.3);  // the dimmer has faded in: the MREC is up
    }
    void TearDown() override {
        // The recording opener is released here, while the rest of the fixture is still standing.
        engine::Device::UseUrlOpener(std::move(previous));
        MenusFixture::TearDown();
    }
    // Counts lit stars without saying which ones, so a test that cares about position checks the
    // star itself as well.
    int Lit() const {
        int n = 0;
        for (auto& s : panel->stars) n += s.Live()->ActiveSelf() ? 1 : 0;
        return n;
    }

    RatePanel* panel = nullptr;
    engine::DeviceNullOpener* opener = nullptr;
    std::unique_ptr<engine::DeviceUrlOpener> previous;
};

}  // namespace

TEST_F(RatePanelTest, ThresholdDecidesWhetherTheReviewIsRequested) {
    struct Case {
        int threshold;
        int stars;  // 0: rate pressed without choosing
        bool review;
    };
    // The rule is score >= threshold. With 4, three stars do not ask for a review but four do. No
    // choice counts as 0, which still passes a threshold of -1.
    const Case cases[] = {{-1, 0, true}, {4, 3, false}, {4, 4, true}, {4, 5, true}, {5, 4, false}, {1, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("threshold " + std::to_string(c.threshold) + ", stars " + std::to_string(c.stars));
        // A fresh service has no records, and the rate flag is cleared, so what is checked below
        // comes from this case alone.
        sdk::ReviewService::ResetInstance();
        UserConfig::Instance().SetRate(false);
        game::RemoteConfig::Instance()->SetScoreRate(c.threshold);
        panel->Show();
        Run(0.6);
        if (c.stars > 0) panel->PressedStarBtn(c.stars);
        panel->PressedRateBtn();
        EXPECT_TRUE(UserConfig::Instance().Rate());
        EXPECT_EQ(engine::Preferences::GetInt("rate", 0), 1);  // stored at once
        // Checked before any frame runs, so the request has to be made within the press itself.
        EXPECT_EQ(ReviewSteps().empty(), !c.review);
        Run(0.5);  // closed: the pop-up shrinks away and the panel deactivates
        EXPECT_FALSE(panel->gameObject().ActiveSelf());
    }
}

TEST_F(RatePanelTest, LaterStarReplacesTheEarlierRating) {
    panel->PressedStarBtn(3);
    EXPECT_EQ(Lit(), 3);
    panel->PressedStarBtn(1);
    EXPECT_EQ(panel->scoreRate, 1);
    EXPECT_EQ(Lit(), 1);
    // One lit star could be any of the five; after a rating of 1 it has to be the first, with the
    // second and third switched off again.
    EXPECT_TRUE(panel->stars[0].Live()->ActiveSelf());
    panel->Show();  // each showing clears the previous rating
    EXPECT_EQ(panel->scoreRate, 0);
    EXPECT_EQ(Lit(), 0);
}

TEST_F(RatePanelTest, CloseControlRequestsNothingAndBringsTheBannerBack) {
    // The fixture's showing has put the MREC ad up, and closing must swap it for the banner.
    EXPECT_TRUE(bridge->IsMRECsShowing);
    engine::GameObject* close = Find(&panel->gameObject(), "Popup/CloseBtn");
    ASSERT_NE(close, nullptr);
    close->GetComponent<game::AnimatedButton>()->Press();
    Run(0.5);
    EXPECT_FALSE(UserConfig::Instance().Rate());
    EXPECT_TRUE(ReviewSteps().empty());
    EXPECT_FALSE(bridge->IsMRECsShowing);
    EXPECT_TRUE(bridge->IsBannerShowing);
    EXPECT_FALSE(panel->gameObject().ActiveSelf());
}

TEST_F(RatePanelTest, HighRatingWithAFailingServiceOpensTheStorePage) {
    sdk::ReviewSettings s = sdk::DefaultReviewSettings();
    // The request itself is still made, since 5 passes the threshold of 4; its failed answer is
    // what leads to the store page.
    s.requestResult = sdk::ReviewErrorCode::NetworkError;
    sdk::ReviewService::Instance().Configure(s);
    engine::Device::SetApplicationIdentifier("com.example.dog");
    game::RemoteConfig::Instance()->SetScoreRate(4);
    engine::GameObject* star5 = Find(&panel->gameObject(), "Popup/Stars/Star5");
    ASSERT_NE(star5, nullptr);
    star5->GetComponent<game::AnimatedButton>()->Press();  // the authored call passes the rating
    EXPECT_EQ(panel->scoreRate, 5);
    Find(&panel->gameObject(), "Popup/RateBtn")->GetComponent<game::AnimatedButton>()->Press();
    // Long enough for the delayed answer to arrive and the fallback to run.
    Run(1.0);
    EXPECT_EQ(ReviewSteps(), (std::vector<std::string>{"request:NetworkError"}));
    EXPECT_EQ(opener->opened, (std::vector<std::string>{"market://details?id=com.example.dog"}));
}

TEST_F(RatePanelTest, TheDogWearsTheEquippedSkin) {
    // The catalogue the dresser reads comes with the game manager, as in the game scene.
    game::GameManager* gm = testing_support::MakeGameManager();
    ASSERT_TRUE(gm && gm->data);
    const auto& row = gm->data->Row(game::ShopSkinCatalogue::kDogRow);
    // Skin 4 is used as an index below, so the row needs at least five entries.
    ASSERT_GT(row.size(), 4u);
    // Two different skins in turn show that each showing reads the equipped skin again, and that
    // the dog and the mouth change together.
    for (int skin : {4, 0}) {
        game::UserConfig::Instance().SetSkinUsing(skin);
        panel->Show();
        ASSERT_TRUE(panel->dogAnim.Live() && panel->mouthAnim.Live());
        EXPECT_EQ(panel->dogAnim->Skeleton().SkinName(), row[static_cast<size_t>(skin)].idSkin);
        EXPECT_EQ(panel->mouthAnim->Skeleton().SkinName(), row[static_cast<size_t>(skin)].idSkin);
    }
}
