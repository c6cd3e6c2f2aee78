/*
 * Checks that attribution and analytics events end up in one file in the order they were sent,
 * while each attribution event also reaches the engine's log observer. The test gives the file to
 * the analytics service alone, and the attribution service writes there too. Both are singletons,
 * so they are reset before the test to drop earlier state and again before the file is deleted.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "sdk/analytics/AnalyticsService.h"
#include "sdk/attribution/AttributionService.h"

namespace {

TEST(AttributionServiceTest, EventsAndRevenueShareTheAnalyticsStore) {
    engine::Debug::SetConsole(false);
    // The process id keeps test processes running side by side from sharing a file.
    const auto file =
        std::filesystem::temp_directory_path() / ("snout-attribution-" + std::to_string(::getpid()) + ".jsonl");
    std::filesystem::remove(file);
    sdk::AnalyticsService::ResetInstance();
    sdk::AttributionService::ResetInstance();
    sdk::AnalyticsSettings a = sdk::DefaultAnalyticsSettings();
    a.storeFile = file;
    sdk::AnalyticsService::Instance().Configure(a);
    engine::Engine engine;
    std::vector<std::string> logged;
    engine.Log().SetObserver([&](const std::string& kind, const std::string& name) {
        if (kind == "attribution") logged.push_back(name);
    });

    auto& at = sdk::AttributionService::Instance();
    at.SendEvent("af_inters");
    sdk::AnalyticsService::Instance().LogEvent("ad_impression");
    at.LogAdRevenue("Sandbox Network", sdk::MediationNetwork::GameMediation, 0.0125, "USD",
                    {{"ad_platform", "x"}, {"value", "0.0125"}});
    // The analytics event in between is not an attribution record: two records here, yet three
    // lines in the file.
    ASSERT_EQ(at.Records().size(), 2u);
    EXPECT_EQ(logged, (std::vector<std::string>{"af_inters", "ad_revenue"}));

    sdk::AnalyticsService::ResetInstance();  // closes the analytics side of the file
    std::ifstream in(file);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["kind"], "attribution");
    EXPECT_EQ(lines[0]["name"], "af_inters");
    EXPECT_EQ(lines[1]["kind"], "analytics");
    EXPECT_EQ(lines[2]["name"], "ad_revenue");
    EXPECT_EQ(lines[2]["currency"], "USD");
    EXPECT_EQ(lines[2]["mediation"], "GameMediation");
    // The revenue is stored as a number, while the value pairs stay the text they were given.
    EXPECT_DOUBLE_EQ(lines[2]["revenue"].get<double>(), 0.0125);
    // Keys keep their order.
    EXPECT_EQ(lines[2]["values"][0]["name"], "ad_platform");
    EXPECT_EQ(lines[2]["values"][1]["value"], "0.0125");
    sdk::AttributionService::ResetInstance();
    std::filesystem::remove(file);
}

}  // namespace
