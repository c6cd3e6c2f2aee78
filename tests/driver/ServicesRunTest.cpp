// One run of the real executable against a loopback remote-config server: every
// service starts once, across the scene change and in a direct level start alike.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "RunLog.h"
#include "sdk/TestHttpServer.h"

// Named, so a unity build can join this file with the other driver tests.
namespace services_run_test {

using testing_support::ReadFile;

std::string Dir() {
    static const std::string dir = testing_support::MakeTempDir("services");
    return dir;
}

struct GameRun {
    int status = -1;
    std::string err;
    std::vector<nlohmann::json> lines;
    int Count(const std::string& kind, const std::string& name, const std::string& what = {}) const {
        int n = 0;
        for (const auto& l : lines)
            if (l["kind"] == kind && l["name"] == name && (what.empty() || l["data"]["what"] == what)) ++n;
        return n;
    }
};

GameRun RunGame(const std::string& name, const std::string& extraArgs, const std::string& url,
                const std::string& dependencyStatus, double seconds) {
    nlohmann::json settings =
        nlohmann::json::parse(ReadFile(std::string(SNOUT_SOURCE_DIR) + "/assets/Settings/services.json"));
    settings["remoteConfig"]["url"] = url;
    settings["analytics"]["dependencyStatus"] = dependencyStatus;
    settings["analytics"]["storeFile"] = Dir() + "/" + name + "-analytics.jsonl";
    const std::string settingsFile = Dir() + "/" + name + "-settings.json";
    std::ofstream(settingsFile) << settings.dump();
    // A push message near the end: heard only by a subscribed messaging manager.
    std::ostringstream script;
    script << "{\"network\": \"on\"}\n{\"wait\": " << seconds
           << "}\n{\"push\": \"message\", \"from\": \"/topics/news\"}\n{\"wait\": 0.1}\n";
    const auto run = testing_support::RunHeadless(
        SNOUT_EXE, Dir(), name, script.str(),
        "--data-dir " + Dir() + "/" + name + "-data --settings " + settingsFile + " " + extraArgs);
    return GameRun{run.status, run.err, testing_support::ReadLog(run.log)};
}

TEST(ServicesRun, EachServiceStartsOncePerRun) {
    struct Case {
        const char* name;
        const char* args;
        const char* dependencies;
        double seconds;
        int starts;  // of the analytics start-up: announcement, app_open, fetch
    };
    // The start-up scene hands over to the game scene at about 8 s; a direct level start
    // has no start-up scene at all. The fetch is real HTTP on a worker thread, and a run
    // that ends drops a request not yet sent: each run is long enough to take a few
    // tenths of a second of wall time (a bare level runs a virtual minute in about 0.04 s).
    for (const Case& c : {Case{"startup", "", "Available", 30, 1}, Case{"level", "--level 1", "Available", 300, 1},
                          Case{"unavailable", "", "UnavailableMissing", 30, 0}}) {
        SCOPED_TRACE(c.name);
        testing_support::TestHttpServer server([](const std::string&) {
            return testing_support::TestHttpAnswer{200, R"({"level_show_ads":2,"time_show_ads":30})", {}, 0};
        });
        const GameRun r = RunGame(c.name, c.args, server.Url("/remote.json"), c.dependencies, c.seconds);
        ASSERT_EQ(r.status, 0) << r.err;
        if (std::string(c.args).empty()) {
            ASSERT_EQ(r.Count("scene", "Game"), 1) << "never reached the game scene";
        }
        EXPECT_EQ(r.Count("event", "ServicesInitial"), c.starts);
        EXPECT_EQ(r.Count("analytics", "app_open"), c.starts);
        EXPECT_EQ(server.Requests(), c.starts);
        EXPECT_EQ(r.Count("service", "MessageManager", "subscribed"), c.starts);
        // The rest of the set starts once whatever the analytics service answers.
        EXPECT_EQ(r.Count("service", "MarlowBridge", "capping_clock"), 1);
        EXPECT_EQ(r.Count("service", "MaxManager", "launch_counted"), 1);
        EXPECT_EQ(r.Count("service", "MaxManager", "formats_set_up"), 1);
        EXPECT_EQ(r.Count("service", "AnalyticsManager", "dependency_check"), 1);
        EXPECT_EQ(r.Count("service", "AttributionObjectScript", "started"), 1);
        EXPECT_EQ(r.Count("service", "AttributionObjectScript", "conversion_data"), 1);
        EXPECT_EQ(r.Count("service", "MessageManager", "token_received"), c.starts);
        EXPECT_EQ(r.Count("service", "MessageManager", "message_received"), c.starts);
    }
    // A failed run keeps its logs for reading.
    if (!HasFailure()) std::filesystem::remove_all(Dir());
}

}  // namespace services_run_test
