/*
 * Plays the ad sandbox through its life: start-up, loading, full-screen adverts, rewards, failures
 * and banner views. Each test configures latencies or failure rates, steps the engine's clock past
 * them and compares the recorded events with the sandbox's state. Calls such as Show and Answer
 * mostly take effect on the next frame, so a Frame usually stands between a call and its check.
 * Waiting times are chosen just below or just above a configured limit, so changing a latency in
 * the fixture means changing them too.
 */
#include <gmock/gmock.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/render/DrawList.h"
#include "engine/render/RenderSystem.h"
#include "sdk/ads/AdSandboxFixture.h"

using ads_test::AdSandboxFixture;
using sdk::AdErrorCode;
using sdk::AdEventKind;
using sdk::AdFormat;

namespace {

TEST_F(AdSandboxFixture, InitialisesAfterItsLatencyAndLoadsTakeTheirs) {
    bool told = false;
    Ads().AddInitializedListener([&](const sdk::AdSdkConfiguration& c) {
        told = true;
        EXPECT_EQ(c.sdkKey, "secretkey");
    });
    // The process id keeps test processes that run side by side from sharing a file.
    const auto logFile = std::filesystem::temp_directory_path() / ("snout-adlog-" + std::to_string(::getpid()));
    ASSERT_TRUE(engine->Log().Open(logFile.string()));
    Ads().SetSdkKey("secretkey");
    Ads().Initialize();
    // Closed before reading, so that all that was written is in the file. Only the key and
    // start-up calls fall inside the open log.
    engine->Log().Close();
    std::ifstream in(logFile);
    // The extra parentheses keep this from being read as a function declaration.
    const std::string logged((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(logFile);
    EXPECT_NE(logged.find(R"("keySet":true)"), std::string::npos) << logged;
    // Searching for "secret" rather than the whole key also catches a shortened key.
    EXPECT_EQ(logged.find("secret"), std::string::npos) << "the key reached the event log";
    EXPECT_FALSE(Ads().Configuration().has_value());
    // 0.05 s is inside the 0.1 s start-up latency; the next run brings the total to 0.15 s, past
    // it.
    Run(0.05);
    EXPECT_FALSE(told);
    Run(0.1);
    EXPECT_TRUE(told);
    ASSERT_TRUE(Ads().Configuration().has_value());

    Ads().Load(AdFormat::Interstitial, "inter");
    // The load takes 0.5 s: not ready after 0.4 s, ready after 0.55 s.
    Run(0.4);
    EXPECT_FALSE(Ads().IsReady(AdFormat::Interstitial, "inter"));
    Run(0.15);
    EXPECT_TRUE(Ads().IsReady(AdFormat::Interstitial, "inter"));
    ASSERT_EQ(Count(AdEventKind::Loaded, "inter"), 1);
    EXPECT_EQ(Last(AdEventKind::Loaded)->info.networkName, "Sandbox Network");
    // A second load of a ready unit changes nothing.
    Ads().Load(AdFormat::Interstitial, "inter");
    // Twice the load latency, so a second load would have reported by now.
    Run(1);
    EXPECT_EQ(Count(AdEventKind::Loaded, "inter"), 1);
}

TEST_F(AdSandboxFixture, LoadFailuresCarryTheirCodes) {
    struct Case {
        const char* what;
        double fill;
        int failFirst;
        bool offline;
        bool initialised;
        AdErrorCode code;
    };
    for (const Case& c : {Case{"no fill", 0, 0, false, true, AdErrorCode::NoFill},
                          Case{"set to fail", 1, 1, false, true, AdErrorCode::NetworkTimeout},
                          Case{"offline", 1, 0, true, true, AdErrorCode::NoNetwork},
                          Case{"before start-up", 1, 0, false, false, AdErrorCode::NotInitialized}}) {
        SCOPED_TRACE(c.what);
        // Start-up and the count of failed loads would carry over from case to case, so each one
        // gets a new engine and sandbox. The framework's own SetUp and TearDown still run around
        // the whole test.
        TearDown();
        SetUp();
        sdk::AdSandboxSettings s = Ads().Settings();
        s.Format(AdFormat::Rewarded).fillRate = c.fill;
        s.Format(AdFormat::Rewarded).failFirstLoads = c.failFirst;
        // Set in all cases, but only the forced failure reports it; an empty fill keeps its own
        // NoFill code.
        s.Format(AdFormat::Rewarded).failCode = AdErrorCode::NetworkTimeout;
        Configure(s);
        if (c.initialised) Init();
        // Set after Init, so that start-up itself is online. An empty optional lifts the override,
        // which also undoes the offline case for the one after it.
        engine::Connectivity::SetOverride(c.offline ? std::optional<bool>(false) : std::nullopt);
        Ads().Load(AdFormat::Rewarded, "reward");
        Run(0.6);
        ASSERT_NE(Last(AdEventKind::LoadFailed), nullptr);
        EXPECT_EQ(Last(AdEventKind::LoadFailed)->error.code, c.code);
        EXPECT_FALSE(Ads().IsReady(AdFormat::Rewarded, "reward"));
    }
}

TEST_F(AdSandboxFixture, FailFirstLoadsThenFillsAndPartialFillIsSeeded) {
    sdk::AdSandboxSettings s = Ads().Settings();
    s.Format(AdFormat::Interstitial).failFirstLoads = 2;
    s.Format(AdFormat::Rewarded).fillRate = 0.5;
    Configure(s);
    Init();
    // Loads one and two fail and the third fills, which leaves two failures and a ready unit.
    for (int i = 0; i < 3; ++i) {
        Ads().Load(AdFormat::Interstitial, "inter");
        Run(0.6);
    }
    EXPECT_EQ(Count(AdEventKind::LoadFailed, "inter"), 2);
    EXPECT_TRUE(Ads().IsReady(AdFormat::Interstitial, "inter"));

    // Records 40 load attempts as a string of 1 and 0. A filled advert is shown and closed before
    // the next round, because loading a unit that is already ready would do nothing.
    auto fills = [&] {
        std::string pattern;
        for (int i = 0; i < 40; ++i) {
            Ads().Load(AdFormat::Rewarded, "reward");
            Run(0.6);
            pattern += Ads().IsReady(AdFormat::Rewarded, "reward") ? '1' : '0';
            if (Ads().IsReady(AdFormat::Rewarded, "reward")) {
                Ads().Show(AdFormat::Rewarded, "reward");
                Frame();
                EXPECT_TRUE(Ads().Answer(sdk::AdAnswer::Close));
                Frame();
            }
        }
        return pattern;
    };
    std::string first = fills();
    int filled = int(std::count(first.begin(), first.end(), '1'));
    // Half of 40 is 20, and the limits lie 12 to either side. That is wide enough for an uneven
    // sequence but still rejects a rate that acts like 0 or 1.
    EXPECT_GT(filled, 8);
    EXPECT_LT(filled, 32);
    // The same seed gives the same run.
    Configure(s);
    // Configure starts the random sequence again, so the whole pattern must match, not just the
    // number of fills. It does not undo start-up, hence no second Init.
    EXPECT_EQ(fills(), first);
}

TEST_F(AdSandboxFixture, FullScreenAdvertCoversTheGameUntilClosed) {
    Init();
    Ads().Load(AdFormat::Interstitial, "inter");
    Run(0.6);
    Ads().Show(AdFormat::Interstitial, "inter", "win_level");
    EXPECT_FALSE(Ads().IsReady(AdFormat::Interstitial, "inter"));  // shown once
    // Show claims the screen at once, but the advert is only opening; the next frame displays it
    // and reports the revenue.
    EXPECT_TRUE(Ads().FullScreenActive());
    EXPECT_FALSE(Ads().FullScreenShowing());
    Frame();
    ASSERT_TRUE(Ads().FullScreenShowing());
    ASSERT_EQ(Count(AdEventKind::Displayed), 1);
    EXPECT_EQ(Last(AdEventKind::Displayed)->info.placement, "win_level");
    ASSERT_EQ(Count(AdEventKind::RevenuePaid), 1);
    EXPECT_DOUBLE_EQ(Last(AdEventKind::RevenuePaid)->info.revenue, 0.012);
    EXPECT_EQ(Last(AdEventKind::RevenuePaid)->info.formatText, "INTER");

    // Drawn over everything: a full-window backdrop and the close control.
    engine::DrawList list;
    // Built at the size the fixture gave the screen, so the backdrop's corners can be compared
    // with 0 and 540, with half a pixel to spare.
    engine::RenderSystem::Get().BuildFrame(list, 540, 960);
    ASSERT_FALSE(list.Empty());
    const auto& v = list.Vertices();
    auto [minX, maxX] = std::minmax_element(v.begin(), v.end(), [](auto& a, auto& b) { return a.x < b.x; });
    EXPECT_LE(minX->x, 0.5f);
    EXPECT_GE(maxX->x, 539.5f);

    // A press on the advert is a click and never reaches the game.
    engine::Input::PointerDown({270, 480});
    Frame();
    // Press and release are written out instead of using Tap, because the button state has to be
    // read after the step and before BeginFrame.
    EXPECT_FALSE(engine::Input::GetMouseButtonDown(0));
    EXPECT_FALSE(engine::Input::GetMouseButton(0));
    engine::Input::BeginFrame();
    engine::Input::PointerUp({270, 480});
    Frame();
    engine::Input::BeginFrame();
    EXPECT_EQ(Count(AdEventKind::Clicked), 1);
    EXPECT_TRUE(Ads().FullScreenShowing());

    // The control's place comes from the same window size and scale as the frame above. A tap in
    // its middle closes the advert and must not add a second click.
    engine::PixelRect close = sdk::AdSandbox::CloseControlRect(540, 960, 1);
    Tap({close.x + close.w / 2, close.y + close.h / 2});
    EXPECT_FALSE(Ads().FullScreenActive());
    EXPECT_EQ(Count(AdEventKind::Hidden), 1);
    EXPECT_EQ(Count(AdEventKind::Clicked), 1);
}

TEST_F(AdSandboxFixture, RewardedCountsDownThenPays) {
    Init();
    // An ASSERT in here leaves only the lambda, so the checks after each call still run.
    auto open = [&] {
        Ads().Load(AdFormat::Rewarded, "reward");
        Run(0.6);
        Ads().Show(AdFormat::Rewarded, "reward", "gift");
        Frame();
        ASSERT_TRUE(Ads().FullScreenShowing());
    };
    open();
    // The tolerance of 0.05 s is three frames, enough for the one that displayed the advert.
    EXPECT_NEAR(Ads().RewardCountdown(), 5.0, 0.05);
    Run(2);
    EXPECT_NEAR(Ads().RewardCountdown(), 3.0, 0.05);
    // Away from the game the advert stands still.
    engine::AppPause::Notify(true);
    // As long as the whole remaining countdown, so an advert that kept running would have paid by
    // now.
    Run(3);
    EXPECT_NEAR(Ads().RewardCountdown(), 3.0, 0.05);
    engine::AppPause::Notify(false);
    // 3 s were left, so 3.1 s ends the countdown. The reward comes then, with the advert still
    // open, and closing it afterwards must not pay again.
    Run(3.1);
    EXPECT_EQ(Count(AdEventKind::RewardReceived), 1);
    EXPECT_EQ(Last(AdEventKind::RewardReceived)->info.placement, "gift");
    EXPECT_TRUE(Ads().Answer(sdk::AdAnswer::Close));
    Frame();
    EXPECT_EQ(Count(AdEventKind::RewardReceived), 1);
    EXPECT_EQ(Count(AdEventKind::Hidden), 1);

    // Closed early: no reward. Answered "complete": the reward, then hidden.
    open();
    // One second of the five, so this close comes before the reward is earned and the count stays
    // at 1.
    Run(1);
    ASSERT_TRUE(Ads().Answer(sdk::AdAnswer::Close));
    Frame();
    EXPECT_EQ(Count(AdEventKind::RewardReceived), 1);
    open();
    ASSERT_TRUE(Ads().Answer(sdk::AdAnswer::Complete));
    Frame();
    EXPECT_EQ(Count(AdEventKind::RewardReceived), 2);
    // Stops here if there are fewer than two events, as the index below would wrap around.
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[seen.size() - 2].event.kind, AdEventKind::RewardReceived);
    EXPECT_EQ(seen.back().event.kind, AdEventKind::Hidden);
}

TEST_F(AdSandboxFixture, DisplayFailures) {
    Init();
    // Nothing loaded.
    Ads().Show(AdFormat::Interstitial, "inter", "x");
    Frame();
    ASSERT_EQ(Count(AdEventKind::DisplayFailed), 1);
    EXPECT_EQ(Last(AdEventKind::DisplayFailed)->error.code, AdErrorCode::FullScreenNotReady);
    EXPECT_FALSE(Ads().FullScreenActive());

    // Told to fail while opening; then a second show while one is open.
    Ads().Load(AdFormat::Interstitial, "inter");
    Ads().Load(AdFormat::AppOpen, "aoa");
    Run(0.6);
    Ads().Show(AdFormat::Interstitial, "inter", "x");
    // Answered before any frame has passed, while the advert is still opening. That is why a
    // DisplayFailed is recorded and no Displayed.
    EXPECT_TRUE(Ads().Answer(sdk::AdAnswer::Fail));
    Frame();
    EXPECT_EQ(Count(AdEventKind::DisplayFailed), 2);
    EXPECT_EQ(Count(AdEventKind::Displayed), 0);
    Ads().Load(AdFormat::Interstitial, "inter");
    Run(0.6);
    Ads().Show(AdFormat::Interstitial, "inter", "x");
    Frame();
    Ads().Show(AdFormat::AppOpen, "aoa");
    Frame();
    // The refused show leaves the open advert alone and does not use up the other unit.
    EXPECT_EQ(Last(AdEventKind::DisplayFailed)->error.code, AdErrorCode::FullScreenAlreadyShowing);
    EXPECT_TRUE(Ads().FullScreenShowing());
    EXPECT_EQ(Ads().FullScreenFormat(), AdFormat::Interstitial);
    EXPECT_TRUE(Ads().IsReady(AdFormat::AppOpen, "aoa"));  // the refused one stays loaded

    // A display-fail rate of 1 fails every show.
    sdk::AdSandboxSettings s = Ads().Settings();
    s.Format(AdFormat::AppOpen).displayFailRate = 1;
    // The app-open unit loaded earlier survives this call. Otherwise the show below would fail
    // with FullScreenNotReady instead of DisplayFailed.
    Configure(s);
    // The interstitial has to go first, or the next show would be refused because one is already
    // open.
    ASSERT_TRUE(Ads().Answer(sdk::AdAnswer::Close));
    Frame();
    Ads().Show(AdFormat::AppOpen, "aoa");
    Frame();
    EXPECT_EQ(Last(AdEventKind::DisplayFailed)->error.code, AdErrorCode::DisplayFailed);
    EXPECT_FALSE(Ads().FullScreenActive());
}

TEST_F(AdSandboxFixture, UnansweredAdvertClosesByItselfOnTheVirtualClock) {
    sdk::AdSandboxSettings s = Ads().Settings();
    s.headlessCloseSeconds = 3;
    Configure(s);
    Init();
    Ads().Load(AdFormat::Interstitial, "inter");
    Run(0.6);
    Ads().Show(AdFormat::Interstitial, "inter");
    // Just under the 3 s limit; the next 0.2 s passes it. The time is stepped, so the test does
    // not really wait.
    Run(2.9);
    EXPECT_TRUE(Ads().FullScreenShowing());
    Run(0.2);
    EXPECT_FALSE(Ads().FullScreenActive());
    EXPECT_EQ(Count(AdEventKind::Hidden), 1);
    // Tells a close by timeout from one that was answered, which ends with the same Hidden event.
    EXPECT_THAT(adLog, ::testing::Contains("timed_out"));
}

TEST_F(AdSandboxFixture, BannerAtTheBottomCentrePaysWhenShownAndTakesItsClicks) {
    Init();
    // Creating the view also starts its load: a Loaded event follows without any call to Load.
    Ads().CreateView(AdFormat::Banner, "banner");
    EXPECT_FALSE(Ads().ViewVisible(AdFormat::Banner, "banner"));
    Run(0.6);
    EXPECT_EQ(Count(AdEventKind::Loaded, "banner"), 1);
    EXPECT_FALSE(Ads().ViewVisible(AdFormat::Banner, "banner"));  // hidden until shown
    EXPECT_EQ(Count(AdEventKind::RevenuePaid), 0);
    Ads().ShowView(AdFormat::Banner, "banner");
    Frame();
    EXPECT_TRUE(Ads().ViewVisible(AdFormat::Banner, "banner"));
    EXPECT_EQ(Count(AdEventKind::RevenuePaid), 1);
    // Long enough for one refresh of the visible banner, which pays a second time.
    Run(30.1);
    EXPECT_EQ(Count(AdEventKind::RevenuePaid), 2);  // refreshed

    engine::PixelRect r = sdk::AdSandbox::ViewRect(AdFormat::Banner, 540, 960, 1);
    EXPECT_FLOAT_EQ(r.w, 320);
    // Centred: (540 - 320) / 2 = 110. The bottom edge lies on the window's edge at 960.
    EXPECT_FLOAT_EQ(r.x, 110);
    EXPECT_FLOAT_EQ(r.y + r.h, 960);
    engine::PixelRect m = sdk::AdSandbox::ViewRect(AdFormat::Mrec, 540, 960, 1);
    EXPECT_FLOAT_EQ(m.w, 300);
    EXPECT_FLOAT_EQ(m.h, 250);

    // 20 pixels above the bottom and in the middle, so inside the banner. The game must not see
    // this press, while the one at height 400 further down reaches it.
    engine::Input::PointerDown({270, 940});
    Frame();
    EXPECT_FALSE(engine::Input::GetMouseButtonDown(0));
    engine::Input::BeginFrame();
    engine::Input::PointerUp({270, 940});
    Frame();
    engine::Input::BeginFrame();
    EXPECT_EQ(Count(AdEventKind::Clicked, "banner"), 1);
    // Above the banner the game keeps its input.
    engine::Input::PointerDown({270, 400});
    Frame();
    EXPECT_TRUE(engine::Input::GetMouseButtonDown(0));
    engine::Input::BeginFrame();
    engine::Input::PointerUp({270, 400});
    Frame();
    engine::Input::BeginFrame();

    Ads().HideView(AdFormat::Banner, "banner");
    // Hiding works at once, without a frame in between.
    EXPECT_FALSE(Ads().ViewVisible(AdFormat::Banner, "banner"));
    // Asks only that these names occur; order, repeats and other entries do not matter.
    EXPECT_THAT(adLog, ::testing::IsSupersetOf({"create", "loaded", "show", "revenue_paid", "clicked", "hide"}));
}

}  // namespace
