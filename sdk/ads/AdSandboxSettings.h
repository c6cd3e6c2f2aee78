#pragma once
// How the ad sandbox behaves in a run: how long loads take, how often they fill,
// which loads and displays fail and with what code, what an impression pays.
// Read from the "adSandbox" section of the service settings, so every run (and
// every test) can play a good or a bad ad network.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "sdk/ads/AdErrorCode.h"
#include "sdk/ads/AdFormat.h"

namespace sdk {

struct AdFormatSandbox {
    double loadLatency = 1.0;  // seconds from load request to answer
    double fillRate = 1.0;     // share of loads that fill, 0 to 1
    AdErrorCode noFillCode = AdErrorCode::NoFill;
    int failFirstLoads = 0;  // the first N loads of each unit fail with failCode
    AdErrorCode failCode = AdErrorCode::NetworkError;
    double displayFailRate = 0;  // share of shows that fail to display
    AdErrorCode displayFailCode = AdErrorCode::DisplayFailed;
    double revenue = 0.01;  // US dollars per impression
};

struct AdSandboxSettings {
    double initLatency = 0.25;  // seconds until the SDK reports itself initialised
    std::string networkName = "Sandbox Network";
    std::string countryCode = "ZZ";
    // Rewarded: seconds of advert before the reward is earned (the visible countdown).
    double rewardSeconds = 5;
    // Runs on the virtual clock (headless, tests): a full-screen advert nobody
    // answers closes by itself after this many seconds; 0 keeps it open.
    double headlessCloseSeconds = 10;
    // Banners and MRECs reload and pay again this often while shown.
    double viewRefreshSeconds = 30;
    // Loads fail with NoNetwork while the device is offline.
    bool needsNetwork = true;
    uint64_t seed = 1;
    AdFormatSandbox formats[kAdFormatCount];

    AdFormatSandbox& Format(AdFormat f) { return formats[static_cast<int>(f)]; }
    const AdFormatSandbox& Format(AdFormat f) const { return formats[static_cast<int>(f)]; }

    // Members at the top level apply to every format; a format's own section
    // ("interstitial": {...}) overrides them. False with the member named in `error`
    // when a value has the wrong kind or is out of range; unknown members go to
    // `warnings`.
    static bool FromJson(const nlohmann::json& section, AdSandboxSettings& out, std::string& error,
                         std::vector<std::string>* warnings = nullptr);
};

AdSandboxSettings DefaultAdSandboxSettings();

}  // namespace sdk
