/*
 * Checks what the MarlowBridge facade passes on to an ad manager and to analytics, and what it
 * does when an advert is held back. The fixture creates the services, attaches a fake ad manager,
 * runs one frame to start the capping clock and clears the start-up records. Tests then set the
 * player's state in UserConfig, call the bridge and read the fake's call list or the recorded
 * events. An interstitial that is not shown must still run its close callback, because the
 * caller's flow continues from there.
 */
#include "engine/platform/Device.h"
#include "engine/platform/DeviceNullOpener.h"
#include "game/FakeAdManager.h"
#include "game/GameFixture.h"
#include "game/remote/RemoteConfig.h"

using engine::Preferences;
using game::MarlowBridge;
using game::UserConfig;
using testing_support::FakeAdManager;

namespace {
struct MarlowBridgeTest : testing_support::GameFixture {
    MarlowBridge* bridge = nullptr;
    FakeAdManager* ads = nullptr;
    void SetUp() override {
        GameFixture::SetUp();
        UserConfig::Instance().Init();
        bridge = MakeServices();
        ads = bridge->gameObject().AddComponent<FakeAdManager>();
        engine->Step(0.5f);                                // first frame: the capping clock starts
        sdk::AnalyticsService::Instance().ClearRecords();  // the start-up app-open event
    }
    // The small margin avoids one step too many when the summed 0.05 s steps land a hair below the
    // target.
    void AdvanceTo(double seconds) {
        while (engine->GameTime() + 1e-9 < seconds) engine->Step(0.05f);
    }
};
}  // namespace

TEST_F(MarlowBridgeTest, InterstitialCappingTable) {
    struct Case {
        const char* what;
        bool hasAds;
        int bestLevel;
        float elapsed;
        // Skipping waives only the time test; the best level and hasAds still decide, as the last
        // rows with skip set show.
        bool skip;
        bool requested;
    };
    // LevelShowAds 2 and TimeShowAds 30 by default.
    for (const Case& c :
         {Case{"below the level", true, 1, 100, false, false},
          Case{"at the level, time passed", true, 2, 31, false, true},
          Case{"exactly the time", true, 5, 30, false, false}, Case{"not yet", true, 5, 10, false, false},
          Case{"skip the time test", true, 5, 0, true, true},
          Case{"skip keeps the level test", true, 1, 0, true, false},
          Case{"skip keeps hasAds", false, 5, 100, true, false}, Case{"no ads", false, 5, 100, false, false}}) {
        SCOPED_TRACE(c.what);
        UserConfig::Instance().SetHasAds(c.hasAds);
        UserConfig::Instance().SetBestLevel(c.bestLevel);
        // Without this, a refused row would still find the request of an earlier row at the back
        // of the list.
        ads->calls.clear();
        // Moves the last advert into the past instead of running the clock. With game time at 0.5,
        // an elapsed time of 30 gives -29.5, and exactly 30 is still refused: the time has to be
        // exceeded.
        bridge->lastTimeShowAd = static_cast<float>(engine->GameTime()) - c.elapsed;
        int closed = 0;
        bridge->ShowInterstitial("win_level", engine::CallbackList([&] { ++closed; }), c.skip);
        EXPECT_EQ(!ads->calls.empty() && ads->calls.back() == "ShowInterAds win_level", c.requested);
        // A refused advert has already run the callback when the call returns; a requested one
        // holds it until the close, and then runs it once.
        EXPECT_EQ(closed, c.requested ? 0 : 1);
        if (c.requested) {
            ads->CloseInterstitial();
            EXPECT_EQ(closed, 1);
        }
    }
}

TEST_F(MarlowBridgeTest, CappingClockStartsOnTheFirstFrameAndRewardedAdvertsDoNotMoveIt) {
    // Level 3 passes the level test, so only the clock decides in this test.
    UserConfig::Instance().SetBestLevel(3);
    int closed = 0;
    bridge->ShowInterstitial("home_level", engine::CallbackList([&] { ++closed; }));
    EXPECT_EQ(closed, 1);  // less than 30 s after start-up
    AdvanceTo(31.0);
    // If a rewarded advert restarted the clock, the interstitial on the next line would be
    // refused.
    bridge->ShowRewarded("hint_level", engine::CallbackList([] {}), {});
    bridge->ShowInterstitial("home_level", engine::CallbackList([&] { ++closed; }));
    EXPECT_EQ(ads->calls.back(), "ShowInterAds home_level");
    ads->CloseInterstitial();
    EXPECT_EQ(closed, 2);
    bridge->ShowInterstitial("replay_level", engine::CallbackList([&] { ++closed; }));
    EXPECT_EQ(closed, 3);                        // the clock restarted when the advert closed
    bridge->ShowInterstitial("open_decor", {});  // no callback, no advert: nothing happens
}

TEST_F(MarlowBridgeTest, WithoutAnAdManagerInterstitialsCloseAtOnceAndRewardsAreDropped) {
    // The bridge keeps its own handle to the ad manager, so the component is destroyed and the
    // handle is reset as well.
    engine::Object::DestroyImmediate(ads);
    bridge->maxAds.Reset();
    UserConfig::Instance().SetBestLevel(9);
    int closed = 0, rewarded = 0;
    // Level 9 and the skip flag get past the level and time tests, which leaves the missing
    // manager as the reason for closing at once.
    bridge->ShowInterstitial("win_level", engine::CallbackList([&] { ++closed; }), true);
    bridge->ShowRewarded("skip_lose", engine::CallbackList([&] { ++rewarded; }), {});
    EXPECT_EQ(closed, 1);
    // The reward callback stands for an advert that was watched, so without one it must not run,
    // unlike the close callback above.
    EXPECT_EQ(rewarded, 0);
    EXPECT_FALSE(bridge->IsRewardReady());
    EXPECT_FALSE(bridge->IsMRECsAdsReady());
    bridge->ShowBanner();
    EXPECT_FALSE(bridge->IsShowingBanner());
}

TEST_F(MarlowBridgeTest, BannerAndMrecShareTheSlot) {
    bridge->ShowBanner();
    EXPECT_TRUE(bridge->IsShowingBanner());
    // MRECs disabled remotely (the default), then not loaded: nothing changes.
    ads->mrecReady = true;
    // Forgets the banner call, so an empty list means that neither MREC call reached the ad
    // manager.
    ads->calls.clear();
    bridge->ShowMRECs();
    bridge->HideMRECs(true);
    EXPECT_TRUE(ads->calls.empty());
    game::RemoteConfig::Instance()->SetAllowShowMRECAds(true);
    ads->mrecReady = false;
    // Allowed but not loaded: the banner has to stay, or the slot would be left empty.
    bridge->ShowMRECs();
    EXPECT_TRUE(ads->calls.empty());
    EXPECT_TRUE(bridge->IsShowingBanner());
    ads->mrecReady = true;
    bridge->ShowMRECs();
    // The MREC is shown first and the banner hidden after it.
    EXPECT_EQ(ads->calls, (std::vector<std::string>{"ShowMRECsAds", "HideBanner"}));
    EXPECT_FALSE(bridge->IsShowingBanner());
    // Two separate states: IsShowingBanner tells what is on screen, while canShowBanner remembers
    // that a banner is wanted. The MREC changes only the first, which is how HideMRECs(true) knows
    // it may bring the banner back.
    EXPECT_TRUE(bridge->canShowBanner);
    bridge->HideMRECs(true);
    EXPECT_TRUE(bridge->IsShowingBanner());
    EXPECT_TRUE(bridge->canShowBanner);
    bridge->ShowMRECs();
    // With false the banner is not brought back, so the slot stays empty.
    bridge->HideMRECs(false);
    EXPECT_FALSE(bridge->IsShowingBanner());
    bridge->HideBanner();
    EXPECT_FALSE(bridge->canShowBanner);
    EXPECT_FLOAT_EQ(bridge->GetBannerHeightInPixels(), 150.0f);
}

TEST_F(MarlowBridgeTest, LevelStartEvents) {
    bridge->LogLevelStartWithParameter(7);
    // The first call left playlevel_7 at 1 in Preferences, which turns this one into a retry.
    // Numbers are padded to three digits: 7 becomes 007, 42 becomes 042 and 100 stays as it is.
    bridge->LogLevelStartWithParameter(7);
    bridge->LogLevelStartWithParameter(42);
    bridge->LogLevelStartWithParameter(100);
    EXPECT_EQ(EventNames(),
              (std::vector<std::string>{"start_level", "level_start_007", "start_level", "level_retry_007",
                                        "start_level", "level_start_042", "start_level", "level_start_100"}));
    const auto& first = Records().front();
    ASSERT_EQ(first.parameters.size(), 1u);
    EXPECT_EQ(first.parameters[0].name, "level");
    // The parameter carries the plain number, not the padded text of the event name.
    EXPECT_TRUE(first.parameters[0].IsInteger());
    EXPECT_EQ(std::get<int64_t>(first.parameters[0].value), 7);
    EXPECT_EQ(Preferences::GetInt("playlevel_7"), 1);
    // 9, 10 and 99 sit at the edges where the number of padding zeros changes.
    EXPECT_EQ(MarlowBridge::LevelEventName("level_start_", 9), "level_start_009");
    EXPECT_EQ(MarlowBridge::LevelEventName("level_start_", 10), "level_start_010");
    EXPECT_EQ(MarlowBridge::LevelEventName("level_start_", 99), "level_start_099");
}

TEST_F(MarlowBridgeTest, OtherEventsAndProperties) {
    bridge->LogLevelFailWithParameter(3);
    bridge->LogSpendCurrency("coin", 250, "skin_4");
    bridge->SetPropertyRetendDay("4");
    bridge->SetPropertyDayPlayed("2");
    bridge->SetPropertyCoinSpend("250");
    bridge->SetPropertyCoinEarn("10");
    engine::Device::SetApplicationVersion("2.3.4");
    // Takes its value from Device, so the version has to be set first.
    bridge->SetPropertyAppVersion();
    // User properties are kept apart from events: the five property calls add nothing to this
    // list.
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"lose_level", "spend_virtual_currency"}));
    const auto& spend = Records()[1].parameters;
    ASSERT_EQ(spend.size(), 3u);
    EXPECT_EQ(spend[0].name, "virtual_currency_name");
    EXPECT_EQ(spend[1].name, "value");
    EXPECT_TRUE(spend[1].IsInteger());
    EXPECT_EQ(spend[2].name, "item_name");
    EXPECT_EQ(Properties(), (std::vector<std::pair<std::string, std::string>>{{"retent_type", "4"},
                                                                              {"days_playing", "2"},
                                                                              {"total_spent", "250"},
                                                                              {"total_earn", "10"},
                                                                              {"app_version", "2.3.4"}}));
}

TEST_F(MarlowBridgeTest, RateGameOpensTheStoreLinkThroughTheOpener) {
    // Device takes ownership below; the raw pointer is kept to read the list and is valid only
    // while this opener is installed.
    auto* opener = new engine::DeviceNullOpener();
    auto previous = engine::Device::UseUrlOpener(std::unique_ptr<engine::DeviceUrlOpener>(opener));
    engine::Device::SetApplicationIdentifier("com.example.dog");
    bridge->RateGame();
    EXPECT_EQ(bridge->url, "market://details?id=com.example.dog");
    EXPECT_EQ(opener->opened, (std::vector<std::string>{"market://details?id=com.example.dog"}));
    EXPECT_FALSE(engine::Device::OpenUrl("-x"));  // never an option to the opener
    // The refused address never reached the opener.
    EXPECT_EQ(opener->opened.size(), 1u);
    // Puts the earlier opener back for other tests; the pointer above must not be used after this.
    engine::Device::UseUrlOpener(std::move(previous));
}

TEST_F(MarlowBridgeTest, SecondFacadeStaysUnregistered) {
    auto* second = engine::GameObject::Create("Other")->AddComponent<MarlowBridge>();
    // The first facade keeps the registration; a later one exists as a component but does not take
    // its place.
    EXPECT_EQ(MarlowBridge::Get(), bridge);
    EXPECT_NE(second, bridge);
}
