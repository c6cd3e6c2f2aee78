/*
 * Checks that analytics events and user properties are written as JSON lines to a store file and
 * announced in the engine's event log, that malformed names leave no record, and that the
 * dependency check answers off the calling thread. Each test points the shared service at its own
 * temporary file before using it, then reads the results back from disk, from the log observer or
 * from the service's records.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"
#include "sdk/analytics/AnalyticsService.h"

using namespace sdk;

namespace {
struct AnalyticsServiceTest : ::testing::Test {
    std::filesystem::path file;
    void SetUp() override {
        // The process id and test name keep test processes running side by side from sharing a
        // file.
        file = std::filesystem::temp_directory_path() /
               ("snout-analytics-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".jsonl");
        // A leftover file would add lines to the exact counts the tests expect.
        std::filesystem::remove(file);
        engine::ProcessState::Reset();
        AnalyticsSettings s = DefaultAnalyticsSettings();
        s.storeFile = file;
        AnalyticsService::Instance().Configure(s);
    }
    void TearDown() override {
        engine::ProcessState::Reset();
        std::filesystem::remove(file);
    }
    // Reads the file anew on each call. A missing file gives an empty list, while a line that is
    // not valid JSON throws and fails the test.
    std::vector<nlohmann::json> Lines() {
        std::ifstream in(file);
        std::vector<nlohmann::json> out;
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
};
}  // namespace

TEST_F(AnalyticsServiceTest, EventsAndPropertiesGoToTheStoreAndTheEventLog) {
    engine::Engine e;
    std::vector<std::pair<std::string, std::string>> logged;
    e.Log().SetObserver([&](const std::string& k, const std::string& n) { logged.emplace_back(k, n); });
    auto& a = AnalyticsService::Instance();
    a.LogEvent("start_level", {AnalyticsParameter::Integer("level", 7), AnalyticsParameter::Real("ratio", 0.5),
                               AnalyticsParameter::Text("where", "menu")});
    a.SetUserProperty("level_reach", "6");
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["kind"], "analytics");
    EXPECT_EQ(lines[0]["name"], "start_level");
    EXPECT_EQ(lines[0]["parameters"][0], (nlohmann::json{{"name", "level"}, {"type", "int"}, {"value", 7}}));
    EXPECT_EQ(lines[0]["parameters"][1]["type"], "real");
    EXPECT_EQ(lines[0]["parameters"][2]["value"], "menu");
    EXPECT_EQ(lines[1]["kind"], "property");
    EXPECT_EQ(lines[1]["value"], "6");
    // The log carries only the kind and the name; parameters and values go to the store alone.
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[0], std::make_pair(std::string("analytics"), std::string("start_level")));
    EXPECT_EQ(logged[1], std::make_pair(std::string("property"), std::string("level_reach")));
}

TEST_F(AnalyticsServiceTest, InvalidNamesAreRefused) {
    auto& a = AnalyticsService::Instance();
    // One name for each way to fail: empty, leading digit, space, 41 characters, and a dash. The
    // 40 character name accepted below fixes the length limit from the other side.
    for (const std::string& bad : std::vector<std::string>{"", "1abc", "has space", std::string(41, 'a'), "dash-name"})
        a.LogEvent(bad);
    a.SetUserProperty("bad name", "x");
    EXPECT_TRUE(a.Records().empty());
    EXPECT_TRUE(AnalyticsService::ValidName(std::string(40, 'a')));
    EXPECT_TRUE(AnalyticsService::ValidName("level_start_007"));
}

TEST_F(AnalyticsServiceTest, DependencyCheckAnswersOnAnotherThread) {
    // Starts from the current settings so that the store file chosen in SetUp is kept.
    AnalyticsSettings s = AnalyticsService::Instance().Settings();
    s.dependencyStatus = DependencyStatus::UnavailableMissing;
    AnalyticsService::Instance().Configure(s);
    std::atomic<bool> answered{false};
    std::thread::id on;
    // Starts at a different status from the configured one, so a callback that never delivered its
    // argument would be noticed.
    DependencyStatus got = DependencyStatus::Available;
    AnalyticsService::Instance().CheckAndFixDependenciesAsync([&](DependencyStatus st) {
        on = std::this_thread::get_id();
        got = st;
        answered = true;
    });
    // The join must come before the checks: it guarantees the callback has finished, and makes its
    // plain writes to the id and status visible here.
    AnalyticsService::ResetInstance();  // joins the checker
    EXPECT_TRUE(answered);
    EXPECT_NE(on, std::this_thread::get_id());
    EXPECT_EQ(got, DependencyStatus::UnavailableMissing);
}
