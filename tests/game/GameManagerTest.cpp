/*
 * Drives a GameManager through level loading, the end of a game and scene changes, one engine step
 * at a time. Before the manager is created, the fixture stores a 50-row level map in Preferences
 * and registers the templates that its first two rows name. The tests then choose a level through
 * UserConfig, call the manager and step the engine, because replaced objects, delayed screens and
 * held scene loads settle on later frames. Results are read from the live objects, the analytics
 * records and the fixture's event log.
 */
#include "engine/assets/Prefab.h"
#include "game/FakeAdManager.h"
#include "game/GameFixture.h"
#include "game/Managers.h"
#include "game/audio/SoundManager.h"
#include "game/core/EventVariables.h"
#include "game/flow/GameManager.h"
#include "game/remote/RemoteConfig.h"

using engine::GameObject;
using engine::Preferences;
using game::GameManager;
using game::UserConfig;

namespace {
constexpr float kFrame = 1.0f / 60.0f;

struct GameManagerTest : testing_support::GameFixture {
    GameManager* gm = nullptr;
    void SetUp() override {
        GameFixture::SetUp();
        // Row 1 names level 9 but plays template 3: rows are taken by position.
        std::string map = R"({"levels":[{"level":9,"prefab":3},{"level":2,"prefab":4})";
        // Rows 3 to 50 name template 99, which is never registered, so these levels are inside the
        // map but cannot be built.
        for (int i = 3; i <= 50; ++i) map += R"(,{"level":)" + std::to_string(i) + R"(,"prefab":99})";
        Preferences::SetString("LevelDatas", map + "]}");
        for (int t : {3, 4}) {
            std::string path = "Levels/Level" + std::to_string(t);
            engine::Resources::Add<engine::Prefab>(
                path, engine::Prefab::Parse(R"({"name":"Level)" + std::to_string(t) + R"("})", path));
        }
        UserConfig::Instance().Init();
        // The map has to be stored by now: adding the component runs Awake, which loads the
        // catalogues.
        gm = testing_support::MakeGameManager();
    }
    void TearDown() override {
        engine::Resources::Unload("Levels/Level3");
        engine::Resources::Unload("Levels/Level4");
        GameFixture::TearDown();
    }
    // Objects already marked for destruction are left out, so a replaced level stops counting even
    // if it has not been freed yet.
    int Count(const std::string& name) {
        int n = 0;
        GameObject::ForEach([&](GameObject& go) {
            if (go.Name() == name && !go.IsDestroying()) ++n;
            return true;
        });
        return n;
    }
    // The log only grows during a test, so this answers whether the menu has been opened at any
    // time so far, not whether it is open now.
    bool MenuShown(const std::string& menu) {
        for (auto& [kind, name] : eventLog)
            if (kind == "menu" && name.find(menu) != std::string::npos) return true;
        return false;
    }
};
}  // namespace

TEST_F(GameManagerTest, LoadLevelLooksUpByPositionAndKeepsOneInstance) {
    std::vector<std::string> order;
    // Notes which level is current at the moment the event fires, which shows whether it is
    // emitted before or after the swap.
    engine->Events().Subscribe(game::EventVariables::LoadLevel, [&] {
        order.push_back("LoadLevel event, current=" +
                        std::string(gm->currentLevel.Live() ? gm->currentLevel->Name() : "none"));
    });
    GameObject* first = gm->LoadLevel();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name(), "Level3");
    EXPECT_TRUE(gm->canControl);
    EXPECT_EQ(order, (std::vector<std::string>{"LoadLevel event, current=none"}));
    engine->Step(kFrame);
    GameObject* second = gm->LoadLevel();
    EXPECT_EQ(order.back(), "LoadLevel event, current=Level3");  // emitted before the old level goes
    engine->Step(kFrame);
    EXPECT_EQ(Count("Level3"), 1);
    EXPECT_EQ(gm->currentLevel.Get(), second);
    // Level 2 takes the second row and so template 4; Level3 must be gone afterwards.
    UserConfig::Instance().SetCurLevel(2);
    gm->LoadLevel();
    engine->Step(kFrame);
    EXPECT_EQ(Count("Level3"), 0);
    EXPECT_EQ(Count("Level4"), 1);
}

TEST_F(GameManagerTest, LevelOutsideTheMapIsRefusedAndTheCurrentOneStays) {
    MakeServices();
    GameObject* level = gm->LoadLevel();
    engine->Step(kFrame);
    // Drops the start events of the load above, so an empty list below proves that the refused
    // load logged nothing.
    sdk::AnalyticsService::Instance().ClearRecords();
    int loads = 0;
    engine->Events().Subscribe(game::EventVariables::LoadLevel, [&] { ++loads; });
    // One past the last of the 50 rows, the nearest value that is out of range.
    UserConfig::Instance().SetCurLevel(51);
    EXPECT_EQ(gm->LoadLevel(), nullptr);
    engine->Step(kFrame);
    EXPECT_EQ(gm->currentLevel.Get(), level);
    EXPECT_EQ(loads, 0);
    EXPECT_TRUE(EventNames().empty());
    EXPECT_TRUE(Logged("LoadLevel: level 51 is outside the level map (50 rows); the current level stays"));
}

TEST_F(GameManagerTest, MissingTemplateLeavesNoLevel) {
    gm->LoadLevel();
    UserConfig::Instance().SetCurLevel(3);  // template 99 does not exist
    // An out-of-range level keeps the current one, but here the row exists and only its template
    // is missing: the old level is given up and nothing replaces it.
    EXPECT_EQ(gm->LoadLevel(), nullptr);
    engine->Step(kFrame);
    EXPECT_FALSE(gm->currentLevel);
    EXPECT_EQ(Count("Level3"), 0);
    gm->RecycleLevel();  // nothing to do
    gm->HideLevel();
    EXPECT_EQ(gm->InstantiateTemplate(""), nullptr);
    EXPECT_EQ(gm->LoadSprite("BG/none"), nullptr);
}

TEST_F(GameManagerTest, LevelStartIsLoggedThroughTheFacade) {
    MakeServices();
    engine->Step(kFrame);
    sdk::AnalyticsService::Instance().ClearRecords();
    gm->LoadLevel();
    // Loading the same level again counts as a retry, even though the first try was never
    // finished.
    gm->LoadLevel();
    EXPECT_EQ(EventNames(),
              (std::vector<std::string>{"start_level", "level_start_001", "start_level", "level_retry_001"}));
}

TEST_F(GameManagerTest, EndGameOpensTheWinScreenAfterOneSecondAndTheInterstitial) {
    game::MarlowBridge* bridge = MakeServices();
    // The fake records requests, and an interstitial stays open until the test closes it.
    auto* ads = bridge->gameObject().AddComponent<testing_support::FakeAdManager>();
    // Level 5 is above the default LevelShowAds of 2, so the level test does not hold the advert
    // back.
    UserConfig::Instance().SetBestLevel(5);
    // The dog's part: when its nose is home it hands the result to the game manager.
    engine->Events().Subscribe(game::EventVariables::EndGame,
                               [&] { gm->EndGame(engine->Events().GetBool(game::EventVariables::EndGame)); });
    gm->LoadLevel();
    // 60 * 31 frames of 1/60 s make 31 seconds, just over the default 30.
    for (int i = 0; i < 60 * 31; ++i) engine->Step(kFrame);  // past the capping time
    const double t0 = engine->GameTime();
    engine->Events().Emit(game::EventVariables::EndGame, true);
    double requestedAt = -1;
    // Runs a full second past the expected request without closing the advert, so the win screen
    // is shown to wait for the close and not for a timer.
    while (engine->GameTime() < t0 + 2.0) {
        engine->Step(kFrame);
        if (requestedAt < 0 && !ads->calls.empty()) requestedAt = engine->GameTime();
        EXPECT_FALSE(MenuShown("WinMenu"));
    }
    ASSERT_GE(requestedAt, 0);
    // The small tolerance absorbs rounding in the summed frame times; the upper bound allows two
    // frames for the delay to be noticed.
    EXPECT_GE(requestedAt - t0, 1.0 - 1e-6);
    EXPECT_LT(requestedAt - t0, 1.0 + 2 * kFrame);
    EXPECT_EQ(ads->calls, (std::vector<std::string>{"ShowInterAds win_level"}));
    // Closing runs the callback directly, so the win screen is there without another step.
    ads->CloseInterstitial();
    EXPECT_TRUE(MenuShown("WinMenu"));
    EXPECT_FALSE(MenuShown("LoseMenu"));
}

TEST_F(GameManagerTest, LostGameWithNoAdvertDueOpensTheLoseScreenAtOnceAfterTheDelay) {
    MakeServices();
    gm->LoadLevel();
    engine->Step(kFrame);
    // There is no ad manager and 30 seconds have not passed, so after the delay the flow goes
    // straight on to the lose screen.
    gm->EndGame(false);
    // 59 frames are 59/60 s, just short of the one-second delay; three more reach 62/60 s and
    // leave room for rounding.
    for (int i = 0; i < 59; ++i) engine->Step(kFrame);
    EXPECT_FALSE(MenuShown("LoseMenu"));
    for (int i = 0; i < 3; ++i) engine->Step(kFrame);
    EXPECT_TRUE(MenuShown("LoseMenu"));
}

TEST_F(GameManagerTest, FirstFrameCreatesTheSoundServiceUnderTheManager) {
    engine->Step(kFrame);
    game::SoundManager* sound = game::SoundManager::instance.Live();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->transform().Parent(), &gm->transform());
}

TEST_F(GameManagerTest, LoadSceneRunsTheCallbackAndActivatesTheHeldLoad) {
    engine->Scenes().Register(0, {"Start", [] {}, {}});
    engine->Scenes().Register(1, {"Game", [] { GameObject::Create("GameSceneRoot"); }, {}});
    engine->Scenes().LoadSceneNow(0);
    gm = GameManager::Instance();
    int ran = 0;
    bool sceneWasActiveWhenRun = false;
    gm->LoadScene(1, engine::CallbackList([&] {
                      ++ran;
                      sceneWasActiveWhenRun = engine->Scenes().ActiveScene().BuildIndex() == 1;
                  }));
    // The limit of 120 frames, two seconds, makes a load that never activates fail at the check
    // below instead of looping forever.
    for (int i = 0; i < 120 && engine->Scenes().ActiveScene().BuildIndex() != 1; ++i) engine->Step(kFrame);
    EXPECT_EQ(engine->Scenes().ActiveScene().BuildIndex(), 1);
    EXPECT_EQ(ran, 1);
    // The callback belongs before the switch: it still sees the old scene as active.
    EXPECT_FALSE(sceneWasActiveWhenRun);
    EXPECT_NE(GameObject::Find("GameSceneRoot"), nullptr);
    EXPECT_EQ(GameManager::Instance(), gm);  // survived the change
}

TEST_F(GameManagerTest, HeldLoadIsActivatedOnlyOnceItStandsAtExactlyNineTenths) {
    // The game scene prepares over five frames, reporting progress below 0.9 meanwhile.
    int prepareCalls = 0;
    engine->Scenes().Register(0, {"Start", [] {}, {}});
    engine->Scenes().Register(1, {"Game",
                                  [] { GameObject::Create("GameSceneRoot"); },
                                  {},
                                  [&](float& share) {
                                      // Calls one to four report 0.2 to 0.8 and answer false; the
                                      // fifth reports 1.0 and answers true, which ends the
                                      // preparation.
                                      ++prepareCalls;
                                      share = static_cast<float>(prepareCalls) / 5.0f;
                                      return prepareCalls == 5;
                                  }});
    engine->Scenes().LoadSceneNow(0);
    gm->LoadScene(1);
    for (int frame = 1; frame <= 4; ++frame) {
        engine->Step(kFrame);
        // One preparation call per step, so the frame number also tells how far the load has come.
        EXPECT_EQ(prepareCalls, frame);
        EXPECT_EQ(engine->Scenes().ActiveScene().BuildIndex(), 0) << "activated below 0.9, frame " << frame;
    }
    // Frame 5 prepares the rest: the load stands at 0.9, held, and the manager lets it
    // go; the scene comes in at the start of the next frame, not in this one.
    engine->Step(kFrame);
    EXPECT_EQ(engine->Scenes().ActiveScene().BuildIndex(), 0);
    engine->Step(kFrame);
    EXPECT_EQ(engine->Scenes().ActiveScene().BuildIndex(), 1);
    EXPECT_NE(GameObject::Find("GameSceneRoot"), nullptr);
}
