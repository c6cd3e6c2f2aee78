/*
 * Checks that ad sandbox settings read from JSON land in the right ad format, that a refused
 * document leaves the defaults standing, and that error codes survive a trip through text and
 * back. The settings tests start from the defaults and let FromJson write into them. Problems come
 * back by two routes: an error string with a false result, or a list of warnings with a true one.
 */
#include <gtest/gtest.h>

#include "sdk/ads/AdSandboxSettings.h"

namespace {

TEST(AdSandboxSettingsTest, SharedValuesThenFormatOverrides) {
    sdk::AdSandboxSettings s = sdk::DefaultAdSandboxSettings();
    std::string error;
    std::vector<std::string> warnings;
    // Top-level values are shared by the formats and a format's own block wins over them: rewarded
    // takes the fill rate 0.5, while the interstitial keeps its explicit 0.
    auto doc = nlohmann::json::parse(R"({"fillRate": 0.5, "loadLatency": 2, "networkName": "Mock",
        "interstitial": {"fillRate": 0, "noFillCode": "NetworkError", "failFirstLoads": 3}, "colour": 1})");
    ASSERT_TRUE(sdk::AdSandboxSettings::FromJson(doc, s, error, &warnings)) << error;
    EXPECT_EQ(s.networkName, "Mock");
    EXPECT_DOUBLE_EQ(s.Format(sdk::AdFormat::Rewarded).fillRate, 0.5);
    EXPECT_DOUBLE_EQ(s.Format(sdk::AdFormat::Banner).loadLatency, 2);
    EXPECT_DOUBLE_EQ(s.Format(sdk::AdFormat::Interstitial).fillRate, 0);
    EXPECT_EQ(s.Format(sdk::AdFormat::Interstitial).noFillCode, sdk::AdErrorCode::NetworkError);
    EXPECT_EQ(s.Format(sdk::AdFormat::Interstitial).failFirstLoads, 3);
    // A value set inside the interstitial block must not leak into another format.
    EXPECT_EQ(s.Format(sdk::AdFormat::Rewarded).failFirstLoads, 0);
    // An unknown key is tolerated with one warning that gives its full path.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("adSandbox.colour"), std::string::npos);
}

TEST(AdSandboxSettingsTest, BadValuesAreNamedAndChangeNothing) {
    struct Case {
        const char* json;
        const char* named;
    };
    for (const Case& c :
         {Case{R"({"fillRate": 1.5})", "adSandbox.fillRate"},
          Case{R"({"rewarded": {"failCode": "Oops"}})", "adSandbox.rewarded.failCode"},
          Case{R"({"mrec": []})", "adSandbox.mrec"}, Case{R"({"failFirstLoads": -1})", "adSandbox.failFirstLoads"},
          Case{R"({"needsNetwork": "yes"})", "adSandbox.needsNetwork"},
          Case{R"({"networkName": ""})", "adSandbox.networkName"}, Case{R"([1])", "adSandbox"}}) {
        SCOPED_TRACE(c.json);
        sdk::AdSandboxSettings s = sdk::DefaultAdSandboxSettings();
        std::string error;
        EXPECT_FALSE(sdk::AdSandboxSettings::FromJson(nlohmann::json::parse(c.json), s, error));
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
        EXPECT_DOUBLE_EQ(s.Format(sdk::AdFormat::Interstitial).fillRate, 1);
        EXPECT_EQ(s.networkName, "Sandbox Network");
    }
}

TEST(AdSandboxSettingsTest, ErrorCodesReadBackByName) {
    // Covers the codes numbered from 0 up to DisplayFailed; a code numbered above it would go
    // untested.
    for (int i = 0; i <= static_cast<int>(sdk::AdErrorCode::DisplayFailed); ++i) {
        auto code = static_cast<sdk::AdErrorCode>(i);
        sdk::AdErrorCode back = sdk::AdErrorCode::Unspecified;
        ASSERT_TRUE(sdk::AdErrorCodeFromText(sdk::ToString(code), back)) << i;
        EXPECT_EQ(back, code);
    }
}

}  // namespace
