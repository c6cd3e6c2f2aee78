// One set of services for the whole run: the start-up scene's facade, ad manager,
// analytics, attribution, messaging and review live on in the game scene, and the
// game scene's own copy removes itself.
#include "ScreensFixture.h"
#include "engine/platform/Preferences.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/MarlowBridge.h"
#include "game/services/MaxManager.h"

namespace screens_test {

namespace {

struct ServicesAcrossScenesTest : ScreensFixture {
    int Attempts() {
        int n = 0;
        for (const std::string& name : EventNames()) n += name == "inter_attempt" ? 1 : 0;
        return n;
    }
    // Asks for an interstitial as the in-game menu's home button does.
    bool Interstitial() {
        bool closed = false;
        engine::CallbackList onClose;
        onClose.Add([&] { closed = true; });
        game::MarlowBridge::Get()->ShowInterstitial("home_level", onClose);
        return closed;
    }
};

}  // namespace

TEST_F(ServicesAcrossScenesTest, StartUpServicesLiveOnAndTheCappingClockRunsFromLaunch) {
    engine::Preferences::SetInt("bestLevel", 2);  // LevelShowAds: interstitials are due
    OpenStartUp();
    game::MarlowBridge* bridge = game::MarlowBridge::Get();
    ASSERT_NE(bridge, nullptr);
    ASSERT_TRUE(RunUntil([&] { return When("scene", "Game") >= 0; }, 12));
    Run(1);
    EXPECT_EQ(game::MarlowBridge::Get(), bridge) << "the game scene's facade took over";
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<game::MarlowBridge>().size(), 1u);
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<game::AnalyticsManager>().size(), 1u);
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<game::MaxManager>().size(), 1u);
    // The game scene's copy removed itself as a whole; nothing of it started.
    const double game = When("scene", "Game");
    std::vector<std::string> later;
    for (const LogLine& l : Lines())
        if (l.kind == "service" && l.t + 1e-5 >= game)
            later.push_back(l.name + " " + l.data["what"].get<std::string>());
    EXPECT_EQ(later, (std::vector<std::string>{"MarlowBridge duplicate_removed"}));
    EXPECT_EQ(Count("event", "ServicesInitial"), 1);
    EXPECT_EQ(Count("analytics", "app_open"), 1);

    // Capping from the start-up facade's first frame: 29 s after launch is too early...
    Run(29 - Now());
    EXPECT_TRUE(Interstitial());
    EXPECT_EQ(Attempts(), 0);
    // ... 34 s is not (from the game scene's opening at 8 s it would be).
    Run(34 - Now());
    Interstitial();
    EXPECT_EQ(Attempts(), 1);
}

}  // namespace screens_test
