/*
 * Fetches from a local HTTP server through RemoteConfig and checks what reaches Preferences, what
 * the getters then answer and what is logged. The server's handler copies the fixture's status,
 * body and headers at each request, so a test sets these first and then calls Fetch, which steps
 * the engine until the task is done. Getters answer from the store or with a default, so a failed
 * fetch or a refused value changes nothing they return. LoadLevelData is a separate step that
 * turns the stored map text into levelConfig or falls back to the built-in map.
 */
#include <functional>
#include <thread>

#include "game/GameFixture.h"
#include "game/core/EventVariables.h"
#include "game/remote/RemoteConfig.h"
#include "sdk/PumpEngine.h"
#include "sdk/TestHttpServer.h"

using engine::Preferences;
using game::RemoteConfig;
using testing_support::PumpUntil;
using testing_support::TestHttpAnswer;
using testing_support::TestHttpServer;

namespace {
// Shuffling reverses only the "level" numbers: with 50 entries the first row names level 50, yet
// it keeps template 3. The templates depend on the position alone.
std::string Map(int entries, bool shuffled = false) {
    std::string s = R"({"levels":[)";
    for (int i = 0; i < entries; ++i) {
        int level = shuffled ? entries - i : i + 1;
        s += (i ? "," : "") + std::string(R"({"level":)") + std::to_string(level) + R"(,"prefab":)" +
             std::to_string(1 + (i + 2) % 15) + "}";  // templates 3..15, 1, 2, ... (all shipped)
    }
    return s + "]}";
}

struct RemoteConfigTest : testing_support::GameFixture {
    // Read by the server's handler when a request comes in, so these must not change while a fetch
    // is running.
    int status = 200;
    std::string body;
    std::map<std::string, std::string> headers;
    std::unique_ptr<TestHttpServer> server;
    RemoteConfig* rc = nullptr;

    void SetUp() override {
        GameFixture::SetUp();
        server = std::make_unique<TestHttpServer>([this](const std::string&) {
            TestHttpAnswer a;
            a.status = status;
            a.body = body;
            a.headers = headers;
            return a;
        });
        sdk::RemoteConfigSettings s = sdk::DefaultRemoteConfigSettings();
        s.url = server->Url("/remote.json");
        sdk::RemoteConfigService::Instance().Configure(s);
        rc = RemoteConfig::Instance();
    }
    void TearDown() override {
        // The handler uses this fixture's fields, so the server stops before anything else is
        // taken down.
        server.reset();
        GameFixture::TearDown();
    }
    void Fetch() {
        auto task = rc->FetchDataAsync();
        // A failed ASSERT leaves only this helper; the calling test goes on with its own checks.
        ASSERT_TRUE(PumpUntil(*engine, [&] { return task->IsDone(); }));
    }
};
}  // namespace

TEST_F(RemoteConfigTest, DefaultsWithoutStoredValues) {
    EXPECT_EQ(rc->LevelShowAds(), 2);
    EXPECT_FLOAT_EQ(rc->TimeShowAds(), 30.0f);
    EXPECT_EQ(rc->AOAShow(), 2);
    EXPECT_EQ(rc->StartSkinReward(), -1);
    EXPECT_EQ(rc->ScoreRate(), -1);
    EXPECT_EQ(rc->IDCandy(), 0);
    EXPECT_FALSE(rc->AllowShowAOA());
    EXPECT_FALSE(rc->AllowShowMRECAds());
    // The built-in map ships with the game: 50 rows.
    EXPECT_EQ(rc->LevelDatas(), rc->levelDatas);
    rc->LoadLevelData();
    ASSERT_TRUE(rc->levelConfig);
    EXPECT_EQ(rc->levelConfig->levels.size(), 50u);
    // Only a stored 1 reads as true; 2 does not.
    Preferences::SetInt("allow_show_aoa", 2);
    EXPECT_FALSE(rc->AllowShowAOA());
    Preferences::SetInt("allow_show_aoa", 1);
    EXPECT_TRUE(rc->AllowShowAOA());
}

TEST_F(RemoteConfigTest, SuccessfulFetchWritesEveryKeyInOrder) {
    // The map travels as a JSON string inside the JSON answer, so dump() adds the quotes and
    // escapes. 4294967299 is 2^32 + 3, which leaves 3 when cut to 32 bits.
    body = R"({"level_show_ads":4,"time_show_ads":45,"levels":)" + nlohmann::json(Map(50, true)).dump() +
           R"(,"allow_mrecs_ads":true,"start_show_aoa":4294967299,"score_rate":4,"id_candy":2})";
    Fetch();
    EXPECT_TRUE(Logged("Fetching data..."));
    EXPECT_TRUE(Logged("Fetch completed successfully!"));
    EXPECT_TRUE(Logged("Success"));
    EXPECT_EQ(rc->LevelShowAds(), 4);
    EXPECT_EQ(Preferences::Store().GetFloat("TimeShowAds", -1), 45.0f);  // stored as a float
    EXPECT_TRUE(rc->AllowShowMRECAds());
    EXPECT_EQ(Preferences::GetInt("allow_show_aoa", 7), 0);  // missing remotely: the empty value
    EXPECT_EQ(rc->AOAShow(), 3);                             // the low 32 bits
    // Also missing from the answer: a successful fetch stores 0, which replaces the -1 that an
    // absent key gives.
    EXPECT_EQ(rc->StartSkinReward(), 0);
    EXPECT_EQ(rc->ScoreRate(), 4);
    EXPECT_EQ(rc->IDCandy(), 2);
    // Out of order by "level": entry i still serves level i + 1.
    rc->LoadLevelData();
    EXPECT_EQ(rc->levelConfig->levels[0].level, 50);
    EXPECT_EQ(rc->levelConfig->levels[0].prefab, 3);
}

TEST_F(RemoteConfigTest, FailedFetchesLogAndStoreNothing) {
    struct Case {
        int status;
        std::string body;
        std::map<std::string, std::string> headers;
        std::vector<std::string> lines;
    };
    // The three failures differ in their last line: the server error has an unknown reason, the
    // broken body adds no further line, and the throttled one tells until when.
    for (const Case& c :
         {Case{500, "{}", {}, {"Fetch encountered an error.", "Failure", "Fetch failed for unknown reason"}},
          Case{200, "{broken", {}, {"Fetch encountered an error.", "Failure"}},
          Case{429,
               "",
               {{"Retry-After", "90"}},
               {"Fetch encountered an error.", "Failure", "Fetch throttled until "}}}) {
        SCOPED_TRACE(c.status);
        logLines.clear();
        status = c.status;
        body = c.body;
        headers = c.headers;
        Fetch();
        for (const auto& line : c.lines) {
            bool found = false;
            // Compares only the start of the line, because the throttling message ends in a time
            // that varies.
            for (auto& l : logLines) found = found || l.rfind(line, 0) == 0;
            EXPECT_TRUE(found) << line;
        }
        EXPECT_EQ(Logged("Fetch failed for unknown reason"), c.status == 500);
        // Asks for the key itself, since the getter's default would look the same as nothing
        // stored.
        EXPECT_FALSE(Preferences::HasKey("LevelShowAds"));
    }
}

TEST_F(RemoteConfigTest, PendingStatusStoresNothing) {
    body = R"({"level_show_ads":9})";
    // Counted in the server's handler and read by the test's waiting loop, hence atomic.
    std::atomic<int> n{0};
    TestHttpServer slow([&](const std::string&) {
        TestHttpAnswer a;
        a.body = body;
        // Holds back the second answer, so the newer fetch is still pending when the first one
        // completes.
        if (++n == 2) a.delayMs = 300;
        return a;
    });
    sdk::RemoteConfigSettings s = sdk::DefaultRemoteConfigSettings();
    s.url = slow.Url();
    sdk::RemoteConfigService::Instance().Configure(s);
    auto first = rc->FetchDataAsync();
    // The newer call starts once the server has the first request; answers are only
    // handed over between frames, so the first one lands while the newer is pending.
    while (n < 1) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    auto newer = sdk::RemoteConfigService::Instance().FetchAsync(0);
    ASSERT_TRUE(PumpUntil(*engine, [&] { return first->IsDone(); }));
    EXPECT_TRUE(Logged("Fetch completed successfully!"));
    EXPECT_TRUE(Logged("Pending"));
    EXPECT_TRUE(Logged("Latest Fetch call still pending."));
    EXPECT_LT(LogIndex("Fetch completed successfully!"), LogIndex("Pending"));
    // The first answer was good, but the service's status is that of the latest fetch, and pending
    // means nothing is stored.
    EXPECT_FALSE(Preferences::HasKey("LevelShowAds"));
    // Lets the newer request finish before the local server goes out of scope.
    ASSERT_TRUE(PumpUntil(*engine, [&] { return newer->IsDone(); }));
}

TEST_F(RemoteConfigTest, LevelMapFallsBackToTheBuiltInOneWhenTheStoredOneIsUnusable) {
    struct Case {
        std::string stored;
        std::string why;
    };
    // Valid JSON without "levels" counts as a map with 0 entries, so it fails on the number of
    // rows and not as invalid text.
    for (const Case& c : {Case{"", "the level map is empty"}, Case{"{nope", "the level map is not valid"},
                          Case{Map(10), "the level map has 10 entries, the game needs 50"},
                          Case{R"({"other":1})", "the level map has 0 entries"}}) {
        SCOPED_TRACE(c.stored);
        logLines.clear();
        Preferences::SetString("LevelDatas", c.stored);
        // Makes sure that the config checked below comes from this round's load.
        rc->levelConfig.reset();
        rc->LoadLevelData();
        ASSERT_TRUE(rc->levelConfig);
        EXPECT_EQ(rc->levelConfig->levels.size(), 50u);
        // The built-in map starts with template 1 and Map() with 3, so this value tells which one
        // was loaded.
        EXPECT_EQ(rc->levelConfig->levels[0].prefab, 1);  // built-in
        bool found = false;
        for (auto& l : logLines) found = found || l.find(c.why) != std::string::npos;
        EXPECT_TRUE(found);
    }
    // An entry without "prefab" reads 0, and there is no template 0: the map that
    // names it (or 999, or -1) is refused as a whole.
    for (const std::string& bad :
         {std::string(R"("x":1)"), std::string(R"("prefab":999)"), std::string(R"("prefab":-1)")}) {
        SCOPED_TRACE(bad);
        logLines.clear();
        std::string map = Map(50);
        // The searched text is 10 characters long and first occurs in row 1, so only level 1 is
        // spoiled.
        map.replace(map.find(R"("prefab":3)"), 10, bad);
        Preferences::SetString("LevelDatas", map);
        rc->LoadLevelData();
        EXPECT_EQ(rc->levelConfig->levels[0].prefab, 1);  // built-in
        bool found = false;
        // The built-in map is already loaded from the rounds above and is not reset here, so it is
        // the log line that proves this map was looked at and refused.
        for (auto& l : logLines) found = found || l.find("for level 1, which does not exist") != std::string::npos;
        EXPECT_TRUE(found);
    }
}

TEST_F(RemoteConfigTest, AnswerNestedTooDeeplyIsRefusedAsAWholeAndStoresNothing) {
    // 100,000 levels deep, 200 KB: under the size cap, and once a crash at every start.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    body = R"({"level_show_ads":4,"time_show_ads":45,"levels":)" + deep + "}";
    Fetch();
    EXPECT_EQ(sdk::RemoteConfigService::Instance().Info().lastFetchStatus, sdk::LastFetchStatus::Failure);
    EXPECT_EQ(sdk::RemoteConfigService::Instance().Info().lastFetchFailureReason, sdk::FetchFailureReason::Invalid);
    // The first two values are good in themselves; they are dropped because the answer is refused
    // before anything is stored.
    EXPECT_FALSE(Preferences::HasKey("LevelShowAds"));
    EXPECT_FALSE(Preferences::HasKey("TimeShowAds"));
    EXPECT_FALSE(Preferences::HasKey("LevelDatas"));
    bool fault = false;
    for (auto& [kind, name] : eventLog)
        fault = fault || (kind == "fault" && name.find("nests deeper than 64 levels") != std::string::npos);
    EXPECT_TRUE(fault);
}

TEST_F(RemoteConfigTest, ValuesOfTheWrongKindKeepWhatTheStoreHadAndAreLogged) {
    struct Case {
        const char* key;
        std::string value;
        std::function<bool()> kept;  // the getter still answers the default
    };
    // The value 1e308 fits a double but not a float. The rows that ask for the key do so because a
    // stored 0 would read as false, just like the default. The last row is a good map, which shows
    // that "levels" is accepted as text, while a number or an array is not.
    const Case cases[] = {
        {"level_show_ads", R"("three")", [&] { return rc->LevelShowAds() == 2; }},
        {"level_show_ads", "[1, 2]", [&] { return rc->LevelShowAds() == 2; }},
        {"time_show_ads", "1e308", [&] { return rc->TimeShowAds() == 30.0f; }},
        {"score_rate", "{}", [&] { return rc->ScoreRate() == -1; }},
        {"allow_show_aoa", R"("maybe")", [&] { return !Preferences::HasKey("allow_show_aoa"); }},
        {"allow_mrecs_ads", "7", [&] { return !Preferences::HasKey("allow_mrecs_ads"); }},
        {"levels", "12", [&] { return !Preferences::HasKey("LevelDatas"); }},
        {"levels", "[1, 2]", [&] { return !Preferences::HasKey("LevelDatas"); }},
        {"levels", nlohmann::json(Map(50)).dump(), [&] { return Preferences::HasKey("LevelDatas"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value);
        // Starts each row from an empty store, so a value from the row before cannot pass for a
        // kept one.
        Preferences::DeleteAll();
        logLines.clear();
        eventLog.clear();
        body = std::string(R"({")") + c.key + R"(":)" + c.value + "}";
        // A new service has no earlier fetch to fall back on, but it also loses its settings and
        // has to be pointed at the server again.
        sdk::RemoteConfigService::ResetInstance();
        sdk::RemoteConfigSettings s = sdk::DefaultRemoteConfigSettings();
        s.url = server->Url("/remote.json");
        sdk::RemoteConfigService::Instance().Configure(s);
        Fetch();
        EXPECT_TRUE(c.kept());
        bool fault = false;
        for (auto& [kind, name] : eventLog)
            fault =
                fault || (kind == "fault" && name.find(std::string("\"") + c.key + "\" refused") != std::string::npos);
        // A fault is expected in every row but the good map, the one case that leaves LevelDatas
        // stored.
        EXPECT_EQ(fault, std::string(c.key) != "levels" || !Preferences::HasKey("LevelDatas"));
    }
    // Good values of every kind still land.
    Preferences::DeleteAll();
    // Accepted conversions: the text "7" as a number, "TRUE" in any case of letters shown here as
    // true, and the number 1 as true, whereas 7 was refused for a flag above.
    body = R"({"level_show_ads":"7","time_show_ads":12.0,"allow_show_aoa":"TRUE","allow_mrecs_ads":1})";
    sdk::RemoteConfigService::ResetInstance();
    sdk::RemoteConfigSettings s = sdk::DefaultRemoteConfigSettings();
    s.url = server->Url("/remote.json");
    sdk::RemoteConfigService::Instance().Configure(s);
    Fetch();
    EXPECT_EQ(rc->LevelShowAds(), 7);
    EXPECT_EQ(rc->TimeShowAds(), 12.0f);
    EXPECT_TRUE(rc->AllowShowAOA());
    EXPECT_TRUE(rc->AllowShowMRECAds());
}

TEST_F(RemoteConfigTest, AFetchedMapNamingAMissingTemplateIsNotStored) {
    // A good map is stored first, so that refusing the new one can be told apart from erasing the
    // old one.
    Preferences::SetString("LevelDatas", Map(50));
    std::string bad = Map(50);
    bad.replace(bad.find(R"("prefab":3)"), 10, R"("prefab":999)");
    body = R"({"levels":)" + nlohmann::json(bad).dump() + "}";
    Fetch();
    EXPECT_EQ(Preferences::GetString("LevelDatas"), Map(50));  // the stored map stays
}
