/*
 * Checks how a JSON text becomes a ServiceSettings value and what that value then changes in the
 * running program. Parse works on a text and Load on a file; both return a bool, fill an error
 * text on failure and collect warnings that do not fail the call. Apply then hands the values to
 * RemoteConfigService and Device and makes them ServiceSettings::Current. Those targets are
 * process-wide, so the test that applies settings resets the remote config before and after
 * itself.
 */
#include <fstream>

#include "engine/core/Connectivity.h"
#include "engine/platform/Device.h"
#include "game/GameFixture.h"
#include "game/services/ServiceSettings.h"
#include "sdk/attribution/AttributionService.h"

using game::ServiceSettings;

TEST(ServiceSettings, ShippedFileHoldsTheExpectedForms) {
    ServiceSettings s;
    std::string error;
    std::vector<std::string> warnings;
    ASSERT_TRUE(ServiceSettings::Load(std::filesystem::path(SNOUT_SOURCE_DIR) / "assets/Settings/services.json", s,
                                      error, &warnings))
        << error;
    // front() on an empty list would be undefined, but the streamed message is evaluated only when
    // the expectation fails, and then there is a warning to show.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    EXPECT_EQ(s.adSdkKey.size(), 86u);
    EXPECT_EQ(s.adAOAUnitId.size(), 16u);
    EXPECT_EQ(s.adAOAUnitId, s.adInterUnitId);
    EXPECT_EQ(s.mrecAdUnitId, "YOUR_MREC_AD_UNIT_ID");
    EXPECT_FALSE(s.crossPromoApiHost.empty());
    EXPECT_FALSE(s.applicationIdentifier.empty());
    // What ships is visibly nobody's account: each key and unit is one character repeated.
    auto placeholder = [](const std::string& v) {
        // Without the empty check an empty key would pass, because find_first_not_of also returns
        // npos when there is nothing to search. "aaaa" passes; "aaba" stops at index 2 and fails.
        return !v.empty() && v.find_first_not_of(v[0]) == std::string::npos;
    };
    // mrecAdUnitId is left out, since the text expected above is made of different characters and
    // would fail this check.
    for (const std::string* v : {&s.adSdkKey, &s.adAOAUnitId, &s.bannerAdUnitId, &s.adInterUnitId, &s.adRewardUnitId,
                                 &s.attributionDevKey, &s.attributionAppId})
        EXPECT_TRUE(placeholder(*v)) << *v;
    EXPECT_FALSE(s.messaging.token.empty());
}

TEST(ServiceSettings, BadFilesNameWhatIsWrong) {
    struct Case {
        std::string text;
        std::string error;
    };
    // Each expected error begins with the name passed to Parse and, past the first two cases,
    // gives the dotted path of the setting; an array element adds its index. The comparison is
    // exact, so rewording a message in the parser breaks this list.
    for (const Case& c : {Case{"{", "s.json: not valid JSON"}, Case{"[]", "s.json: expected a JSON object"},
                          Case{R"({"ads":{"sdkKey":5}})", "s.json: \"ads.sdkKey\" must be a text"},
                          Case{R"({"remoteConfig":{"totalTimeoutMs":-1}})",
                               "s.json: \"remoteConfig.totalTimeoutMs\" must be a positive whole number"},
                          Case{R"({"analytics":{"dependencyStatus":"Maybe"}})",
                               "s.json: \"analytics.dependencyStatus\" \"Maybe\" is not a dependency status"},
                          Case{R"({"ads":[]})", "s.json: \"ads\" must be an object"},
                          Case{R"({"attribution":{"conversionData":"Organic"}})",
                               "s.json: \"attribution.conversionData\" must be an object or null"},
                          Case{R"({"attribution":{"callbackDelayMs":-1}})",
                               "s.json: \"attribution.callbackDelayMs\" must be zero or more milliseconds"},
                          Case{R"({"messaging":{"messages":{}}})", "s.json: \"messaging.messages\" must be an array"},
                          Case{R"({"messaging":{"messages":[{"from":"a","data":{"n":1}}]}})",
                               "s.json: \"messaging.messages[0].data.n\" must be a text"}}) {
        ServiceSettings s;
        std::string error;
        EXPECT_FALSE(ServiceSettings::Parse(c.text, "s.json", s, error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
    ServiceSettings s;
    std::string error;
    std::vector<std::string> warnings;
    EXPECT_TRUE(ServiceSettings::Parse(R"({"ads":{"bannerAdUnitId":"xyz","colour":1},"extra":{}})", "s.json", s, error,
                                       &warnings));
    // The order is part of the check: the unknown member at the root comes first although it
    // stands last in the text, then the one inside ads, then the remark on the value's form. The
    // root has an empty path, which is why its member is reported as ".extra".
    EXPECT_EQ(warnings, (std::vector<std::string>{"s.json: unknown setting \".extra\" ignored",
                                                  "s.json: unknown setting \"ads.colour\" ignored",
                                                  "s.json: ads.bannerAdUnitId is not 16 hexadecimal digits"}));
    // A badly formed unit id only warns; the value is still taken as written.
    EXPECT_EQ(s.bannerAdUnitId, "xyz");
}

TEST(ServiceSettings, AttributionAndMessagingStandIns) {
    ServiceSettings s;
    std::string error;
    std::vector<std::string> warnings;
    // Delays are milliseconds in the file and seconds in the parsed fields: 250 becomes 0.25 and
    // 3000 becomes 3.0.
    ASSERT_TRUE(ServiceSettings::Parse(
        R"({"attribution":{"devKey":"k","appId":"a","conversionData":null,"appOpenAttribution":{"link":"x"},
                           "callbackDelayMs":0},
            "messaging":{"token":"t","tokenDelayMs":250,
                         "messages":[{"from":"/topics/news","afterMs":3000,"data":{"kind":"level"},"when":1}]}})",
        "s.json", s, error, &warnings))
        << error;
    EXPECT_EQ(warnings, (std::vector<std::string>{"s.json: unknown setting \"messaging.messages[0].when\" ignored"}));
    EXPECT_EQ(s.attributionDevKey, "k");
    EXPECT_EQ(s.attributionAppId, "a");
    EXPECT_TRUE(s.attributionStandIn.conversionData.empty());  // null: no conversion callback
    // The nested object is kept as JSON text and not taken apart into fields.
    EXPECT_EQ(s.attributionStandIn.appOpenAttribution, R"({"link":"x"})");
    EXPECT_EQ(s.attributionStandIn.callbackLatencySeconds, 0.0);
    EXPECT_EQ(s.messaging.token, "t");
    EXPECT_DOUBLE_EQ(s.messaging.tokenLatencySeconds, 0.25);
    ASSERT_EQ(s.messaging.messages.size(), 1u);
    EXPECT_DOUBLE_EQ(s.messaging.messages[0].afterSeconds, 3.0);
    EXPECT_EQ(s.messaging.messages[0].message.from, "/topics/news");
    EXPECT_EQ(s.messaging.messages[0].message.data.at("kind"), "level");
    // Without the members the stand-in answers an organic install.
    ServiceSettings d;
    ASSERT_TRUE(ServiceSettings::Parse("{}", "s.json", d, error));
    // at() throws when status is absent, so a missing default fails the test.
    EXPECT_EQ(sdk::AttributionService::ToMap(d.attributionStandIn.conversionData).at("status"), "Organic");
}

TEST(ServiceSettings, ApplyConfiguresTheServices) {
    // Starts from a new instance, so that settings left by an earlier test cannot satisfy the
    // expectations below.
    sdk::RemoteConfigService::ResetInstance();
    ServiceSettings s;
    std::string error;
    ASSERT_TRUE(ServiceSettings::Parse(
        R"({"remoteConfig":{"url":"http://127.0.0.1:9/c.json","totalTimeoutMs":1234},
            "application":{"identifier":"com.example.settings","version":"9.9"}})",
        "s.json", s, error));
    s.Apply();
    EXPECT_EQ(sdk::RemoteConfigService::Instance().Settings().url, "http://127.0.0.1:9/c.json");
    EXPECT_EQ(sdk::RemoteConfigService::Instance().Settings().totalTimeoutMs, 1234);
    EXPECT_EQ(engine::Device::ApplicationIdentifier(), "com.example.settings");
    EXPECT_EQ(engine::Device::ApplicationVersion(), "9.9");
    EXPECT_EQ(ServiceSettings::Current().remoteConfigUrl, "http://127.0.0.1:9/c.json");
    std::string missing;
    // A file that cannot be opened gives false and an error text, of which only a part is checked.
    EXPECT_FALSE(ServiceSettings::LoadAndApply("/nonexistent/settings.json", missing));
    EXPECT_NE(missing.find("cannot be opened"), std::string::npos);
    // LoadAndApply installed the platform's check; later tests talk to 127.0.0.1 on
    // machines that may have no network at all.
    engine::Connectivity::SetProbe(nullptr);
    sdk::RemoteConfigService::ResetInstance();
}
