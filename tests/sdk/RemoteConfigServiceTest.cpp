/*
 * Runs the remote config service against a local HTTP server whose next answer each test sets
 * through the fixture's members. A fetch is finished by stepping the engine, so tests pump frames
 * until the task is done and only then look at its outcome. Fetched values stay out of reach until
 * ActivateAsync makes them current, which is why most tests fetch, activate and read in that
 * order. The service instance is shared by the tests, so the fixture resets process state and
 * configures it anew for each. The last test needs no server and checks only how one value
 * converts to text, number and flag.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"
#include "sdk/PumpEngine.h"
#include "sdk/TestHttpServer.h"
#include "sdk/remoteconfig/RemoteConfigService.h"

using namespace sdk;
using testing_support::PumpUntil;
using testing_support::TestHttpAnswer;
using testing_support::TestHttpServer;

namespace {
struct RemoteConfigServiceTest : ::testing::Test {
    engine::Engine engine;
    std::string body = R"({"level_show_ads":3,"time_show_ads":45,"allow_show_aoa":true,"name":"x",
                          "levels":{"levels":[{"level":1,"prefab":4}]}})";
    int status = 200;
    std::map<std::string, std::string> headers;
    // The handler runs on the server's thread and reads the members above without a lock, so
    // change them only while no request is under way. The server is declared after them and is
    // therefore destroyed first, which joins its thread before they go.
    TestHttpServer server{[this](const std::string&) {
        TestHttpAnswer a;
        a.status = status;
        a.body = body;
        a.headers = headers;
        return a;
    }};
    RemoteConfigService& service() { return RemoteConfigService::Instance(); }
    void SetUp() override {
        engine::ProcessState::Reset();
        RemoteConfigSettings s = DefaultRemoteConfigSettings();
        s.url = server.Url("/config.json");
        service().Configure(s);
    }
    void TearDown() override { engine::ProcessState::Reset(); }
    std::shared_ptr<FetchTask> FetchAndWait() {
        auto task = service().FetchAsync(0);
        // EXPECT, because an ASSERT cannot stand in a function that returns a value. After a
        // timeout the caller still gets the task, unfinished.
        EXPECT_TRUE(PumpUntil(engine, [&] { return task->IsDone(); }));
        return task;
    }
};
}  // namespace

TEST_F(RemoteConfigServiceTest, SuccessfulFetchIsActiveOnlyAfterActivation) {
    auto task = FetchAndWait();
    EXPECT_TRUE(task->IsCompleted());
    EXPECT_EQ(service().Info().lastFetchStatus, LastFetchStatus::Success);
    // The fetch has succeeded, yet the key is still unknown: fetching alone changes nothing a
    // reader can see.
    EXPECT_FALSE(service().GetValue("level_show_ads").Known());
    service().ActivateAsync();
    EXPECT_TRUE(service().LastActivateChanged());
    EXPECT_EQ(service().GetValue("level_show_ads").LongValue(), 3);
    EXPECT_EQ(service().GetValue("time_show_ads").LongValue(), 45);
    EXPECT_TRUE(service().GetValue("allow_show_aoa").BooleanValue());
    // A nested object is read as its compact JSON text, without the line break and indent it had
    // in the body.
    EXPECT_EQ(service().GetValue("levels").StringValue(), R"({"levels":[{"level":1,"prefab":4}]})");
    // Unknown keys read as the empty values.
    EXPECT_EQ(service().GetValue("nope").StringValue(), "");
    EXPECT_EQ(service().GetValue("nope").LongValue(), 0);
    EXPECT_FALSE(service().GetValue("nope").BooleanValue());
    // Nothing was fetched since the last activation, so this one reports no change.
    service().ActivateAsync();
    EXPECT_FALSE(service().LastActivateChanged());
}

TEST_F(RemoteConfigServiceTest, ThrottledFetchRecordsEndTimeAndRefusesUntilThen) {
    auto now = std::chrono::system_clock::now();
    // The lambda refers to the local `now`, so adding to it further down moves the service's clock
    // without any real waiting.
    service().SetNowForTests([&] { return now; });
    status = 429;
    headers["Retry-After"] = "120";
    auto task = FetchAndWait();
    EXPECT_TRUE(task->IsFaulted());
    EXPECT_EQ(service().Info().lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_EQ(service().Info().lastFetchFailureReason, FetchFailureReason::Throttled);
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(service().Info().throttledEndTime - now).count(), 120);
    status = 200;
    // The server would now answer 200, but the service refuses by itself inside the 120 s window.
    // The request count staying at 1 shows that nothing was sent.
    auto again = FetchAndWait();
    EXPECT_EQ(service().Info().lastFetchFailureReason, FetchFailureReason::Throttled);
    EXPECT_EQ(server.Requests(), 1);
    // One second past the end of the window, so the next fetch goes out and the count becomes 2.
    now += std::chrono::seconds(121);
    auto later = FetchAndWait();
    EXPECT_TRUE(later->IsCompleted());
    EXPECT_EQ(server.Requests(), 2);
}

TEST_F(RemoteConfigServiceTest, FailuresKeepTheValuesFetchedBefore) {
    FetchAndWait();
    service().ActivateAsync();
    struct Case {
        int status;
        std::string body;
        FetchFailureReason reason;
    };
    // A bad HTTP status is an Error, whatever its body. With status 200, broken JSON and
    // well-formed JSON that is not an object both count as Invalid.
    for (const Case& c :
         {Case{500, "{}", FetchFailureReason::Error}, Case{200, "{not json", FetchFailureReason::Invalid},
          Case{200, "[1,2]", FetchFailureReason::Invalid}}) {
        status = c.status;
        body = c.body;
        auto task = FetchAndWait();
        EXPECT_TRUE(task->IsFaulted()) << c.body;
        EXPECT_EQ(service().Info().lastFetchStatus, LastFetchStatus::Failure);
        EXPECT_EQ(service().Info().lastFetchFailureReason, c.reason) << c.status << " " << c.body;
        // Activating after a failed fetch must not replace or clear the active values, so the 3
        // from the first fetch stays.
        service().ActivateAsync();
        EXPECT_EQ(service().GetValue("level_show_ads").LongValue(), 3);
    }
}

TEST_F(RemoteConfigServiceTest, NoUrlFailsWithError) {
    service().Configure(DefaultRemoteConfigSettings());
    // No pumping here: without a URL the task is already faulted when the call returns.
    auto task = service().FetchAsync(0);
    EXPECT_TRUE(task->IsFaulted());
    EXPECT_EQ(service().Info().lastFetchFailureReason, FetchFailureReason::Error);
    EXPECT_EQ(server.Requests(), 0);
}

TEST_F(RemoteConfigServiceTest, EarlierFetchEndingWhileANewerOneRunsSeesPending) {
    std::atomic<int> n{0};
    TestHttpServer slowSecond([&](const std::string&) {
        TestHttpAnswer a;
        a.body = "{}";
        // Only the second request is slow, so the first fetch can end while the second is still
        // waiting. The counter is declared before the server because the handler uses it until the
        // server's thread is joined.
        if (++n == 2) a.delayMs = 300;
        return a;
    });
    RemoteConfigSettings s = DefaultRemoteConfigSettings();
    s.url = slowSecond.Url();
    service().Configure(s);
    auto first = service().FetchAsync(0);
    // Starts as Success so that a continuation that never runs fails the check for Pending below.
    LastFetchStatus seen = LastFetchStatus::Success;
    first->ContinueWithOnMainThread([&](const FetchTask&) { seen = service().Info().lastFetchStatus; });
    while (n < 1) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The wait above makes sure the server took the first request as number one. The engine is not
    // stepped until both fetches are started, so the first one's continuation runs with the second
    // in flight.
    auto second = service().FetchAsync(0);
    ASSERT_TRUE(PumpUntil(engine, [&] { return first->IsDone() && second->IsDone(); }));
    EXPECT_EQ(seen, LastFetchStatus::Pending);
    EXPECT_EQ(service().Info().lastFetchStatus, LastFetchStatus::Success);
}

TEST(ConfigValue, Conversions) {
    using nlohmann::json;
    struct Case {
        json v;
        std::string text;
        int64_t whole;
        bool flag;
    };
    // The less obvious rows: 1 is true but 7 is not, a boolean has the whole value 0, and "TRUE"
    // is a true flag in capitals. 2.9 is cut to 2, "4x" gives 0 rather than 4, and 5000000000
    // checks that the value is not squeezed into 32 bits.
    for (const Case& c :
         {Case{json(7), "7", 7, false}, Case{json(1), "1", 1, true}, Case{json(true), "true", 0, true},
          Case{json("42"), "42", 42, false}, Case{json("TRUE"), "TRUE", 0, true}, Case{json(2.9), "2.9", 2, false},
          Case{json("4x"), "4x", 0, false}, Case{json(5000000000LL), "5000000000", 5000000000LL, false}}) {
        ConfigValue v(c.v);
        EXPECT_EQ(v.StringValue(), c.text) << c.v.dump();
        EXPECT_EQ(v.LongValue(), c.whole) << c.v.dump();
        EXPECT_EQ(v.BooleanValue(), c.flag) << c.v.dump();
    }
}
