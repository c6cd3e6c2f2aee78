/*
 * Checks how AnalyticsManager turns game calls into records of the analytics service, and how its
 * start-up follows the dependency answer. A test builds the manager with Make(), drives it by
 * direct calls or by stepping the engine, then reads the records, the debug lines and the
 * ServicesInitial event. Settings and event subscriptions are put in place before the manager is
 * created, so that its start-up runs under them and its announcement is heard.
 */
#include <thread>

#include "game/GameFixture.h"
#include "game/core/EventVariables.h"
#include "game/services/MessageManager.h"
#include "sdk/TestHttpServer.h"
#include "sdk/messaging/MessagingService.h"

using game::AdsEvent;
using game::AnalyticsManager;
using game::AnalyticsValue;

namespace {
struct AnalyticsManagerTest : testing_support::GameFixture {
    AnalyticsManager* Make() { return engine::GameObject::Create("Analytics")->AddComponent<AnalyticsManager>(); }
    // Flattens one record to name and text pairs. It fits records whose parameters are all text:
    // std::get throws on a number, and at() throws when there is no such record.
    std::vector<std::pair<std::string, std::string>> Params(size_t record) {
        std::vector<std::pair<std::string, std::string>> out;
        for (auto& p : Records().at(record).parameters) out.emplace_back(p.name, std::get<std::string>(p.value));
        return out;
    }
};
}  // namespace

TEST_F(AnalyticsManagerTest, AdsEventParameters) {
    AnalyticsManager* a = Make();
    // The order of these calls matters, because Params() below picks records by position. Six
    // calls leave five records, as the last one has an unknown type.
    a->LogAdsEvent(AdsEvent::InterFail, "win_level", "no fill");
    a->LogAdsEvent(AdsEvent::InterShow, "win_level", "");
    a->LogAdsEvent(AdsEvent::InterLoad, std::nullopt, "");
    // Without a placement the error text is dropped as well, so record 3 has no parameters.
    a->LogAdsEvent(AdsEvent::RewardLoad, std::nullopt, "ignored without a placement");
    // An empty placement is not the same as a missing one: it adds no "placement" parameter, but
    // the error text still goes through.
    a->LogAdsEvent(AdsEvent::RewardFail, "", "timeout");
    // A value outside the enum leaves a debug line with its number and adds no record.
    a->LogAdsEvent(static_cast<AdsEvent>(42), "x", "");
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"ad_inter_fail", "ad_inter_show", "ad_inter_load",
                                                      "ads_reward_load", "ads_reward_fail"}));
    using P = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(Params(0), (P{{"placement", "win_level"}, {"errormsg", "no fill"}}));
    EXPECT_EQ(Params(1), (P{{"placement", "win_level"}}));
    EXPECT_TRUE(Params(2).empty());
    EXPECT_TRUE(Params(3).empty());
    EXPECT_EQ(Params(4), (P{{"errormsg", "timeout"}}));
    EXPECT_TRUE(Logged("gg No such event type 42"));
    // The size pins the whole table; the two lookups after it cover types that were not logged
    // above.
    EXPECT_EQ(a->AdsKey.size(), 11u);
    EXPECT_EQ(a->AdsKey.at(AdsEvent::RewardComplete), "ads_reward_complete");
    EXPECT_EQ(a->AdsKey.at(AdsEvent::InterClick), "ad_inter_click");
}

TEST_F(AnalyticsManagerTest, ParameterConversion) {
    struct Case {
        AnalyticsValue value;
        // Compared with the index of the parameter's variant, so these numbers depend on the order
        // of its alternatives.
        int kind;  // 0 text, 1 integer, 2 real
        std::string text;
        int64_t whole;
        double real;
    };
    // Both signed integer types end as int64_t, and 1 << 40 would not fit into 32 bits. The float,
    // double and long double inputs end as double; 0.5, 2.25 and 1.5 are exact in binary, so no
    // rounding blurs the comparison. Bool, uint32_t and the empty value become text: "True", "9"
    // and "".
    for (const Case& c :
         {Case{std::string("menu"), 0, "menu", 0, 0}, Case{int32_t{7}, 1, "", 7, 0},
          Case{int64_t{1} << 40, 1, "", int64_t{1} << 40, 0}, Case{0.5f, 2, "", 0, 0.5}, Case{2.25, 2, "", 0, 2.25},
          Case{static_cast<long double>(1.5), 2, "", 0, 1.5}, Case{true, 0, "True", 0, 0},
          Case{false, 0, "False", 0, 0}, Case{uint32_t{9}, 0, "9", 0, 0}, Case{std::monostate{}, 0, "", 0, 0}}) {
        auto p = AnalyticsManager::ParseParameter("p", c.value);
        EXPECT_EQ(p.name, "p");
        // Has to stop the test on a mismatch, because std::get below throws on the wrong
        // alternative. The printed index tells which input type failed.
        ASSERT_EQ(static_cast<int>(p.value.index()), c.kind) << c.value.index();
        if (c.kind == 0) {
            EXPECT_EQ(std::get<std::string>(p.value), c.text);
        } else if (c.kind == 1) {
            EXPECT_EQ(std::get<int64_t>(p.value), c.whole);
        } else {
            EXPECT_DOUBLE_EQ(std::get<double>(p.value), c.real);
        }
    }
}

TEST_F(AnalyticsManagerTest, MapEventsKeepTheMapOrderAndWriteADebugLinePerParameter) {
    AnalyticsManager* a = Make();
    a->LogGameEvent("skip_lose", game::AnalyticsParams{{"level", std::string("12")}, {"tries", int32_t{3}}});
    a->LogGameEvent("open_level");
    a->SetUserProperty("level_reach", "11");
    // A user property is a record too, so two events and one property make three.
    ASSERT_EQ(Records().size(), 3u);
    EXPECT_EQ(Records()[0].parameters[0].name, "level");
    EXPECT_EQ(Records()[0].parameters[1].name, "tries");
    // An event with parameters writes event name, parameter name and value for each of them; one
    // without parameters writes just its name.
    EXPECT_TRUE(Logged("skip_lose level 12"));
    EXPECT_TRUE(Logged("skip_lose tries 3"));
    EXPECT_TRUE(Logged("open_level"));
    EXPECT_TRUE(Logged("level_reach: 11"));
    EXPECT_EQ(Properties(), (std::vector<std::pair<std::string, std::string>>{{"level_reach", "11"}}));
}

TEST_F(AnalyticsManagerTest, ReadyServicesAnnounceThemselvesAndStartTheFetch) {
    // Settings() is copied, changed in one member and handed back, which keeps the store file
    // chosen by the fixture.
    sdk::AnalyticsSettings s = sdk::AnalyticsService::Instance().Settings();
    s.answerOnWorkerThread = true;  // as on a phone: the answer comes from elsewhere
    sdk::AnalyticsService::Instance().Configure(s);
    int initial = 0;
    engine->Events().Subscribe(game::EventVariables::ServicesInitial, [&] { ++initial; });
    AnalyticsManager* a = Make();
    // The answer comes from another thread, so stepping alone is not enough: the sleep gives that
    // thread real time. The loop ends as soon as the services have started, or gives up after 200
    // frames.
    for (int i = 0; i < 200 && !a->ServicesStarted(); ++i) {
        engine->Step(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(a->ServicesStarted());
    EXPECT_EQ(a->dependencyStatus, sdk::DependencyStatus::Available);
    EXPECT_EQ(initial, 1);
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"app_open"}));
    EXPECT_TRUE(Logged("Fetching data..."));
    EXPECT_TRUE(Logged("Fetch failed for unknown reason"));  // no URL configured in tests
    // Further frames show that the announcement is made once and not repeated per frame.
    for (int i = 0; i < 10; ++i) engine->Step(1.0f / 60.0f);
    EXPECT_EQ(initial, 1);
}

TEST_F(AnalyticsManagerTest, MissingDependenciesStopTheStartUp) {
    sdk::AnalyticsSettings s = sdk::AnalyticsService::Instance().Settings();
    s.dependencyStatus = sdk::DependencyStatus::UnavailableMissing;
    sdk::AnalyticsService::Instance().Configure(s);
    int initial = 0;
    engine->Events().Subscribe(game::EventVariables::ServicesInitial, [&] { ++initial; });
    AnalyticsManager* a = Make();
    // The fixture turns the worker thread off, so a few frames without sleeping are enough for the
    // answer to arrive.
    for (int i = 0; i < 5; ++i) engine->Step(1.0f / 60.0f);
    EXPECT_EQ(a->dependencyStatus, sdk::DependencyStatus::UnavailableMissing);
    EXPECT_FALSE(a->ServicesStarted());
    EXPECT_EQ(initial, 0);
    EXPECT_FALSE(Logged("Fetching data..."));
    EXPECT_TRUE(Logged("Could not resolve all analytics dependencies: UnavailableMissing"));
    // Events are still handed to the service.
    a->LogGameEvent("open_decor");
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"open_decor"}));
}

// The whole start-up against a loopback server: only an available service announces
// itself, fetches the remote values and gets push messaging subscribed.
TEST_F(AnalyticsManagerTest, DependencyAnswerDecidesAnnouncementFetchAndMessaging) {
    for (auto status : {sdk::DependencyStatus::Available, sdk::DependencyStatus::UnavailableUpdating}) {
        SCOPED_TRACE(sdk::ToString(status));
        // The test framework runs SetUp and TearDown once per test, not once per pass. Each pass
        // therefore ends the previous world first, and the closing TearDown matches the last SetUp
        // here.
        TearDown();
        SetUp();
        testing_support::TestHttpServer server([](const std::string&) {
            return testing_support::TestHttpAnswer{200, R"({"level_show_ads":3})", {}, 0};
        });
        game::ServiceSettings settings;
        settings.remoteConfigUrl = server.Url("/remote.json");
        // A newly built ServiceSettings does not carry the fixture's path, so it is passed on
        // before Apply().
        settings.analyticsStoreFile = analyticsFile.string();
        settings.analyticsDependencyStatus = status;
        settings.Apply();
        int initial = 0;
        engine->Events().Subscribe(game::EventVariables::ServicesInitial, [&] { ++initial; });
        auto* go = engine::GameObject::Create("Services");
        auto* messaging = go->AddComponent<game::MessageManager>();
        auto* a = go->AddComponent<AnalyticsManager>();
        const bool available = status == sdk::DependencyStatus::Available;
        // The fetch answers on its own thread; give it real time to arrive.
        for (int i = 0; i < 300 && available && server.Requests() < 1; ++i) {
            engine->Step(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Runs for both answers. The available service gets time to handle the fetched values, and
        // the unavailable one gets time in which a wrong announcement or request would show, which
        // gives the zero counts below their meaning.
        for (int i = 0; i < 30; ++i) {
            engine->Step(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_EQ(a->dependencyStatus, status);
        EXPECT_EQ(initial, available ? 1 : 0);
        EXPECT_EQ(server.Requests(), available ? 1 : 0);
        // Messaging hangs on the same announcement: two listeners once it is subscribed, none if
        // the services were not announced.
        EXPECT_EQ(messaging->Subscribed(), available);
        EXPECT_EQ(sdk::MessagingService::Instance().ListenerCount(), available ? 2u : 0u);
        EXPECT_EQ(EventNames(), available ? std::vector<std::string>{"app_open"} : std::vector<std::string>{});
    }
}
