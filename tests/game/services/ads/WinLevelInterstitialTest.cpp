// One win, end to end: the dog ends the level, the game manager asks the facade for
// the "win_level" interstitial, the ad manager shows it, the driver closes it, and
// only then does the win screen open; the capping clock restarts at the close.
#include <fstream>

#include "engine/app/HeadlessDriver.h"
#include "game/Managers.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameTypes.h"
#include "game/services/ads/AdsFixture.h"
#include "game/ui/UIManager.h"
#include "game/ui/WinMenu.h"
#include "sdk/ads/AdSteps.h"

using ads_test::AdsFixture;
using game::GameManager;
using game::UIManager;
using game::UserConfig;

namespace {

int Count(const std::vector<std::pair<std::string, std::string>>& log, const std::string& kind,
          const std::string& name) {
    return int(std::count(log.begin(), log.end(), std::pair<std::string, std::string>{kind, name}));
}

size_t IndexOf(const std::vector<std::pair<std::string, std::string>>& log, const std::string& kind,
               const std::string& name, size_t from = 0) {
    for (size_t i = from; i < log.size(); ++i)
        if (log[i].first == kind && log[i].second == name) return i;
    return log.size();
}

TEST_F(AdsFixture, WinLevelInterstitialOpensTheWinScreenWhenClosed) {
    game::RegisterGameTypes();  // the win screen is built from its layout
    // The driver watches the event log itself, so the run is read back from its file.
    const auto logFile = std::filesystem::path(analyticsFile).replace_extension(".events.jsonl");
    std::string openError;
    ASSERT_TRUE(engine->Log().Open(logFile.string(), &openError)) << openError;
    UserConfig::Instance().SetHasAds(true);
    UserConfig::Instance().SetBestLevel(2);  // the default LevelShowAds: just enough
    Start(1);
    GameManager* game = testing_support::MakeGameManager();
    UIManager::Instance();
    Run(31);  // past the default 30 s since start-up
    ASSERT_TRUE(Ads().IsReady(sdk::AdFormat::Interstitial, max->adInterUnitId));

    game->EndGame(true);
    Run(0.9);
    EXPECT_EQ(Events("inter_attempt"), 0);  // one second after the end
    EXPECT_EQ(engine::GameObject::FindObjectOfType<game::WinMenu>(), nullptr);
    Run(0.2);
    EXPECT_EQ(Events("inter_attempt"), 1);
    ASSERT_TRUE(Ads().FullScreenShowing());
    EXPECT_EQ(engine::GameObject::FindObjectOfType<game::WinMenu>(), nullptr);
    const auto* shown = LastEvent("ad_inter_show");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(Text(shown->parameters[0]), "win_level");

    sdk::InstallAdSteps();
    engine::HeadlessDriver driver(*engine);
    std::string error;
    ASSERT_TRUE(driver.LoadText("{\"wait\": 2}\n{\"ad\": \"close\"}\n{\"wait\": 0.1}\n", error)) << error;
    const double opened = engine->GameTime();
    ASSERT_EQ(driver.Run(error), 0) << error;
    // The driver's observer belongs to its run.
    adLog.clear();
    eventLog.clear();
    engine->Log().SetObserver(
        [this](const std::string& kind, const std::string& name) { eventLog.emplace_back(kind, name); });
    auto* winMenu = engine::GameObject::FindObjectOfType<game::WinMenu>();
    ASSERT_NE(winMenu, nullptr);
    EXPECT_TRUE(winMenu->gameObject().ActiveInHierarchy());
    EXPECT_FALSE(Ads().FullScreenActive());
    // The clock restarted when the advert closed, about two seconds after it opened.
    EXPECT_NEAR(bridge->lastTimeShowAd, opened + 2.0, 0.1);
    EXPECT_FALSE(max->resumeFromAds);

    // The run's event log tells the same story in order.
    engine->Log().Close();
    std::vector<std::pair<std::string, std::string>> runLog;
    {
        std::ifstream in(logFile);
        for (std::string line; std::getline(in, line);) {
            auto j = nlohmann::json::parse(line);
            runLog.emplace_back(j["kind"].get<std::string>(), j["name"].get<std::string>());
        }
    }
    std::filesystem::remove(logFile);
    const size_t request = IndexOf(runLog, "analytics", "inter_attempt");
    const size_t cover = IndexOf(runLog, "menu", "AdsLoadingMenu", request);
    const size_t displayed = IndexOf(runLog, "ad", "displayed", request);
    const size_t hidden = IndexOf(runLog, "ad", "hidden", displayed);
    const size_t win = IndexOf(runLog, "menu", "WinMenu");
    ASSERT_LT(win, runLog.size());
    EXPECT_LT(request, cover);
    EXPECT_LT(cover, displayed);
    EXPECT_LT(displayed, hidden);
    EXPECT_LT(hidden, win);

    // Straight after, the capping rule lets the next win through without an advert.
    game->EndGame(true);
    Run(1.1);
    EXPECT_GE(Count(eventLog, "menu", "WinMenu"), 1);  // the win screen opened again
    EXPECT_EQ(Events("inter_attempt"), 1);
    EXPECT_FALSE(Ads().FullScreenActive());
}

}  // namespace
