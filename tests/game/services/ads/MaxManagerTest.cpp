/*
 * Drives MaxManager through the sandbox and checks what the player, the callers and the reports
 * each get from an advert. The usual path is to adjust the sandbox, call Start, run half a second
 * so that the first loads finish, make a request, and step one frame for the advert to open.
 * Answering the advert or letting it fail then leads to the callbacks, the resumeFromAds flag and
 * the next load. Settings are edited on a copy and take effect once passed to Sandbox.
 */
#include "game/services/ads/AdsFixture.h"

using ads_test::AdsFixture;
using game::MaxManager;
using game::RemoteConfig;
using sdk::AdFormat;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

namespace {

TEST_F(AdsFixture, AppOpenAtLaunchOnlyFromTheAllowedLaunch) {
    struct Case {
        const char* what;
        int launchesBefore;
        bool allowed;
        bool shows;
    };
    for (const Case& c : {Case{"first launch", 0, true, false}, Case{"second launch", 1, true, true},
                          Case{"tenth launch", 9, true, true}, Case{"not allowed remotely", 1, false, false}}) {
        SCOPED_TRACE(c.what);
        // The framework has already run SetUp once, so each case first tears that down. The last
        // case is left standing for the framework's own TearDown.
        TearDown();
        SetUp();
        RemoteConfig::Instance()->SetAllowShowAOA(c.allowed);
        Start(c.launchesBefore);
        Run(0.5);
        EXPECT_EQ(max->amountOpen, c.launchesBefore + 1);
        EXPECT_EQ(engine::Preferences::GetInt("Amount_Open", 0), c.launchesBefore + 1);
        // Loading does not depend on the launch count or the remote flag; those decide whether the
        // loaded advert opens.
        EXPECT_TRUE(Logged("AOA Loaded"));
        EXPECT_EQ(Ads().FullScreenFormat() == AdFormat::AppOpen, c.shows);
        EXPECT_EQ(max->resumeFromAds, c.shows);
        // showAOA follows the launch count alone. In the last case 1 + 1 = 2 makes it true,
        // although the remote flag keeps the advert from opening.
        EXPECT_EQ(max->showAOA, c.launchesBefore + 1 >= 2);
        if (c.shows) {
            ASSERT_TRUE(Ads().Answer(sdk::AdAnswer::Close));
            Run(0.5);  // the next one loads; at most one launch advert per run
            EXPECT_FALSE(Ads().FullScreenActive());
            EXPECT_THAT(AttributionNames(), Contains("af_AOA"));
        }
    }
}

TEST_F(AdsFixture, NoAppOpenWhileAnotherAdvertIsOpen) {
    RemoteConfig::Instance()->SetAllowShowAOA(true);
    Start(0);  // first launch: no launch advert
    Run(0.5);
    int closed = 0;
    max->ShowInterAds("win_level", engine::CallbackList([&] { ++closed; }));
    Frame();
    ASSERT_EQ(Ads().FullScreenFormat(), AdFormat::Interstitial);
    // The advert's own trip to the background and back.
    engine::AppPause::Notify(true);
    // Going to the background and back would normally bring up an app-open advert. Here the open
    // interstitial must hold it off, or two full-screen adverts would compete.
    Run(0.1);
    engine::AppPause::Notify(false);
    Run(0.1);
    EXPECT_FALSE(Logged("Show AOA"));
    EXPECT_EQ(Ads().FullScreenFormat(), AdFormat::Interstitial);
    ASSERT_TRUE(Ads().Answer(sdk::AdAnswer::Close));
    Run(0.1);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(max->resumeFromAds);
    // Coming back later does show one.
    engine::AppPause::Notify(true);
    engine::AppPause::Notify(false);
    // Checked before any frame: the request is made inside the resume notification, and the advert
    // itself opens on the next step.
    EXPECT_TRUE(Logged("Show AOA"));
    Frame();
    EXPECT_EQ(Ads().FullScreenFormat(), AdFormat::AppOpen);
}

TEST_F(AdsFixture, FailedLoadsBackOffTwoToSixtyFourSeconds) {
    sdk::AdSandboxSettings s = Ads().Settings();
    s.Format(AdFormat::Interstitial).fillRate = 0;
    // With no load time, the gap between two failures is the retry delay alone.
    s.Format(AdFormat::Interstitial).loadLatency = 0;
    Sandbox(s);
    std::vector<double> failures;
    // Added before Start so that the very first failure is recorded too; eight failures are needed
    // to give seven gaps.
    Ads().AddListener(AdFormat::Interstitial, [&](const sdk::AdEvent& e) {
        if (e.kind == sdk::AdEventKind::LoadFailed) failures.push_back(engine->GameTime());
    });
    Start();
    // The seven gaps add up to 2 + 4 + 8 + 16 + 32 + 64 + 64 = 190 s, well inside the 400 s limit
    // that stops the loop if retries cease.
    const float dt = 0.05f;
    while (failures.size() < 8 && engine->GameTime() < 400) engine->Step(dt);
    ASSERT_EQ(failures.size(), 8u);
    std::vector<double> gaps;
    // A retry can fire only on a frame, so gaps may be off by a fraction of a second; rounding
    // removes that.
    for (size_t i = 1; i < failures.size(); ++i) gaps.push_back(std::round(failures[i] - failures[i - 1]));
    EXPECT_THAT(gaps, ElementsAre(2, 4, 8, 16, 32, 64, 64));
    EXPECT_EQ(max->retryAttemptInter, 8);
    // No request yet: the failures carry the error text without a placement.
    EXPECT_EQ(LastEvent("ad_inter_fail")->parameters.size(), 1u);
    // A success resets the count.
    s.Format(AdFormat::Interstitial).fillRate = 1;
    Sandbox(s);
    // The pending retry is 64 s after the eighth failure, so 65 s is enough for it to run and
    // succeed.
    Run(65, dt);
    EXPECT_TRUE(Ads().IsReady(AdFormat::Interstitial, max->adInterUnitId));
    EXPECT_EQ(max->retryAttemptInter, 0);
    // The delay doubles up to 64 and stays there, so even a large attempt count cannot overflow
    // it.
    EXPECT_EQ(MaxManager::RetryDelay(100), 64);
}

TEST_F(AdsFixture, InterstitialWithNothingLoadedRunsItsCallbackAtOnceAndLoads) {
    sdk::AdSandboxSettings s = Ads().Settings();
    s.Format(AdFormat::Interstitial).fillRate = 0;
    Sandbox(s);
    Start();
    // The first load fails within this time, and its retry would come about 2 s later.
    Run(0.5);
    ASSERT_FALSE(Ads().IsReady(AdFormat::Interstitial, max->adInterUnitId));
    max->CancelInvoke();  // no retry pending: the request's own load is seen
    const int loadsBefore = AdLogCount("load");
    int closed = 0;
    max->ShowInterAds("lose_level", engine::CallbackList([&] { ++closed; }));
    // No frame has run yet: the callback comes from inside ShowInterAds, so the game's flow does
    // not wait for an advert that cannot open.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(AdLogCount("load"), loadsBefore + 1);
    EXPECT_EQ(Events("inter_attempt"), 1);
    EXPECT_EQ(max->placementInter, "lose_level");
    EXPECT_FALSE(max->resumeFromAds);
    Run(0.5);
    // The load started by the request has failed by now, and that must not run the callback a
    // second time.
    EXPECT_EQ(closed, 1);
    // The failure of that load carries the request's placement and the error name.
    const auto* fail = LastEvent("ad_inter_fail");
    ASSERT_NE(fail, nullptr);
    ASSERT_EQ(fail->parameters.size(), 2u);
    EXPECT_EQ(Text(fail->parameters[0]), "lose_level");
    EXPECT_EQ(Text(fail->parameters[1]), "error_code_NoFill");
}

TEST_F(AdsFixture, RewardedWithNothingLoadedRunsNothing) {
    sdk::AdSandboxSettings s = Ads().Settings();
    s.Format(AdFormat::Rewarded).fillRate = 0;
    Sandbox(s);
    Start();
    Run(0.5);
    max->CancelInvoke();
    const int loadsBefore = AdLogCount("load");
    int earned = 0, failed = 0;
    max->ShowRewardAds("hint_level", engine::CallbackList([&] { ++earned; }), engine::CallbackList([&] { ++failed; }));
    Run(1);
    // Unlike an interstitial, a rewarded request with nothing loaded calls back neither way, so a
    // caller cannot wait for an answer. The sum covers both counters.
    EXPECT_EQ(earned + failed, 0);
    EXPECT_TRUE(Logged("Can Show Reward: False"));
    EXPECT_EQ(Events("reward_attempt"), 1);
    EXPECT_EQ(AdLogCount("load"), loadsBefore + 1);
    EXPECT_FALSE(Ads().FullScreenActive());
}

TEST_F(AdsFixture, RewardedPaysOnceAndReportsEveryMoment) {
    Start();
    Run(0.5);
    ASSERT_TRUE(max->IsRewardReady());
    int earned = 0;
    max->ShowRewardAds("gift", engine::CallbackList([&] { ++earned; }), {});
    // The cover goes up with the request and comes down when the advert opens on the next frame.
    EXPECT_TRUE(game::AdsLoadingCover::Showing());
    Frame();
    EXPECT_FALSE(game::AdsLoadingCover::Showing());
    EXPECT_TRUE(max->resumeFromAds);
    // A click is reported but neither closes the advert nor pays; the reward waits for the
    // Complete answer.
    ASSERT_TRUE(Ads().ClickFullScreen());
    Frame();
    ASSERT_TRUE(Ads().Answer(sdk::AdAnswer::Complete));
    Run(0.5);
    EXPECT_EQ(earned, 1);
    EXPECT_FALSE(max->resumeFromAds);
    // The stored callback is dropped once paid, so a later advert cannot pay it again.
    EXPECT_TRUE(max->callbackVideoEarn.Empty());
    for (const char* name : {"ads_reward_show", "ads_reward_click", "ads_reward_complete"}) {
        SCOPED_TRACE(name);
        const auto* e = LastEvent(name);
        ASSERT_NE(e, nullptr);
        ASSERT_EQ(e->parameters.size(), 1u);
        EXPECT_EQ(Text(e->parameters[0]), "gift");
    }
    EXPECT_EQ(Events("ads_reward_load"), 2);  // the first and the one after closing
    EXPECT_TRUE(LastEvent("ads_reward_load")->parameters.empty());
    EXPECT_THAT(AttributionNames(), Contains("af_rewarded"));
    EXPECT_TRUE(Ads().IsReady(AdFormat::Rewarded, max->adRewardUnitId));
}

TEST_F(AdsFixture, RevenueGoesToAnalyticsAndAttribution) {
    Start();
    // Set before the banner finishes loading, since a wanted banner shows itself on load and would
    // add its own revenue records to the ones counted below.
    bridge->canShowBanner = false;  // only the interstitial pays here
    Run(0.5);
    max->ShowInterAds("home_level", {});
    Frame();
    const auto* impression = LastEvent("ad_impression");
    ASSERT_NE(impression, nullptr);
    const auto* marlow = LastEvent("ad_marlow_impression");
    ASSERT_NE(marlow, nullptr);
    std::vector<std::string> names;
    for (auto& p : impression->parameters) names.push_back(p.name);
    EXPECT_THAT(names, ElementsAre("ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency"));
    EXPECT_EQ(Text(impression->parameters[0]), MaxManager::kMediationName);
    EXPECT_EQ(Text(impression->parameters[1]), "Sandbox Network");
    EXPECT_EQ(Text(impression->parameters[2]), max->adInterUnitId);
    EXPECT_EQ(Text(impression->parameters[3]), "INTER");
    ASSERT_TRUE(impression->parameters[4].IsReal());
    EXPECT_DOUBLE_EQ(std::get<double>(impression->parameters[4].value), 0.012);
    EXPECT_EQ(Text(impression->parameters[5]), "USD");
    EXPECT_EQ(marlow->parameters.size(), 6u);

    const auto& at = sdk::AttributionService::Instance().Records();
    EXPECT_THAT(AttributionNames(), ElementsAre("af_inters", "af_ad_revenue", "ad_revenue"));
    ASSERT_EQ(at.size(), 3u);
    // Attribution gets the value as text with four decimals, so 0.012 becomes "0.0120", while
    // analytics above gets the real number.
    EXPECT_EQ(at[1].values[4], (std::pair<std::string, std::string>{"value", "0.0120"}));
    EXPECT_EQ(at[2].networkName, "Sandbox Network");
    EXPECT_DOUBLE_EQ(at[2].revenue, 0.012);
    EXPECT_EQ(at[2].currency, "USD");
    EXPECT_EQ(at[2].values, at[1].values);
    EXPECT_TRUE(Logged("Interstitial revenue paid"));
}

TEST_F(AdsFixture, BannerHeldBackWhileAnMrecShowsOrTheFacadeDoesNotWantIt) {
    // Loaded while the facade does not want a banner: it stays hidden.
    Start();
    bridge->canShowBanner = false;
    Run(0.5);
    EXPECT_TRUE(Logged("banner loaded"));
    EXPECT_FALSE(Ads().ViewVisible(AdFormat::Banner, max->bannerAdUnitId));
    EXPECT_FALSE(bridge->IsBannerShowing);
    EXPECT_TRUE(max->IsMRECsAdsReady());

    max->ShowMRECsAds();
    EXPECT_TRUE(bridge->IsMRECsShowing);
    EXPECT_EQ(Events("ad_mrec_show"), 1);
    EXPECT_THAT(AttributionNames(), Contains("af_mrecs_displayed"));
    // The request is dropped, not kept for later: the banner appears below only after a second
    // call.
    max->ShowBanner();
    EXPECT_FALSE(Ads().ViewVisible(AdFormat::Banner, max->bannerAdUnitId));
    EXPECT_FALSE(bridge->IsBannerShowing);
    max->HideMRECsAds();
    EXPECT_FALSE(bridge->IsMRECsShowing);
    EXPECT_FALSE(Ads().ViewVisible(AdFormat::Mrec, max->mrecAdUnitId));
    // canShowBanner is still false here. It holds back the banner's own show on load, not a direct
    // call.
    max->ShowBanner();
    EXPECT_TRUE(Ads().ViewVisible(AdFormat::Banner, max->bannerAdUnitId));
    EXPECT_TRUE(bridge->IsBannerShowing);
    Frame();
    EXPECT_TRUE(Logged("Banner ad revenue paid"));
}

TEST_F(AdsFixture, BannerLoadedWhileWantedShowsItself) {
    Start();
    // A loaded banner needs no ShowBanner call as long as this flag is set.
    ASSERT_TRUE(bridge->canShowBanner);
    Run(0.5);
    EXPECT_TRUE(Ads().ViewVisible(AdFormat::Banner, max->bannerAdUnitId));
    EXPECT_TRUE(bridge->IsBannerShowing);
}

TEST_F(AdsFixture, InterstitialDisplayFailureStillRunsTheCallback) {
    sdk::AdSandboxSettings s = Ads().Settings();
    // The advert loads normally and fails only when it is about to open, so the request takes the
    // ready path with the cover.
    s.Format(AdFormat::Interstitial).displayFailRate = 1;
    Sandbox(s);
    Start();
    Run(0.5);
    const float clock = bridge->lastTimeShowAd;
    int closed = 0;
    max->ShowInterAds("win_level", engine::CallbackList([&] { ++closed; }));
    // The failure is known only on the next frame, so the callback must not have run yet.
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(game::AdsLoadingCover::Showing());
    Frame();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(game::AdsLoadingCover::Showing());
    EXPECT_TRUE(max->resumeFromAds);  // until the close routine's next frame
    Frame();
    EXPECT_FALSE(max->resumeFromAds);
    // An advert nobody saw leaves the capping clock alone, so it does not delay the next one.
    EXPECT_FLOAT_EQ(bridge->lastTimeShowAd, clock);
    const auto* fail = LastEvent("ad_inter_fail");
    ASSERT_NE(fail, nullptr);
    EXPECT_EQ(Text(fail->parameters[1]), "error_code_DisplayFailed");
}

}  // namespace
