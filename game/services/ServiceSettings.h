#pragma once
// Service settings of the game (docs/settings.md): the remote-config URL, the ad SDK
// key and ad unit identifiers, attribution keys, the cross-promotion API host and the
// application's identity. They live in a JSON file (assets/Settings/services.json, or
// the one --settings names), never in code.
#include <filesystem>
#include <string>
#include <vector>

#include "sdk/analytics/DependencyStatus.h"
#include "sdk/attribution/AttributionSettings.h"
#include "sdk/messaging/MessagingSettings.h"
#include "sdk/review/ReviewErrorCode.h"

namespace game {

struct ServiceSettings {
    std::string remoteConfigUrl;
    long remoteConfigConnectTimeoutMs = 5000;
    long remoteConfigTotalTimeoutMs = 10000;
    long long remoteConfigMaxBytes = 1024 * 1024;

    std::string adSdkKey;
    std::string adAOAUnitId;
    std::string bannerAdUnitId;
    std::string adInterUnitId;
    std::string adRewardUnitId;
    std::string mrecAdUnitId;

    // The attribution account: secrets of the publisher, never logged.
    std::string attributionDevKey;
    std::string attributionAppId;
    // What the attribution stand-in answers once started.
    sdk::AttributionSettings attributionStandIn = sdk::DefaultAttributionSettings();

    // What the push-messaging stand-in delivers by itself.
    sdk::MessagingSettings messaging = sdk::DefaultMessagingSettings();

    std::string crossPromoApiHost;

    std::string applicationIdentifier;
    std::string applicationVersion;

    // The review stand-in: what a review request answers, and its timings.
    sdk::ReviewErrorCode reviewRequestResult = sdk::ReviewErrorCode::NoError;
    long reviewRequestLatencyMs = 300;
    long reviewLaunchMs = 1000;

    std::string analyticsStoreFile;
    sdk::DependencyStatus analyticsDependencyStatus = sdk::DependencyStatus::Available;

    // Reads a settings file. False with the reason (file, member) when it cannot be
    // read or a member has the wrong kind; unknown members and values not in their
    // expected form are reported in `warnings` and otherwise ignored or kept.
    static bool Load(const std::filesystem::path& file, ServiceSettings& out, std::string& error,
                     std::vector<std::string>* warnings = nullptr);
    static bool Parse(const std::string& text, const std::string& name, ServiceSettings& out, std::string& error,
                      std::vector<std::string>* warnings = nullptr);
    // The settings file shipped with the assets.
    static std::filesystem::path DefaultFile();

    // Hands the values to the services that use them (remote config, analytics,
    // attribution, messaging, review, device).
    void Apply() const;

    // Start-up: reads `file` (empty: DefaultFile), logs every warning, applies the
    // values and installs the platform's network check. A file named on the command
    // line that cannot be used is an error; a missing default file only a warning
    // (the services then run without keys: no remote values, no adverts).
    static bool LoadAndApply(const std::string& file, std::string& error);

    // The process-wide settings (what Apply last installed).
    static const ServiceSettings& Current();
    // Whether anything was applied in this process; the analytics manager loads the
    // shipped file on its first frame when the start-up did not.
    static bool Applied();
};

}  // namespace game
