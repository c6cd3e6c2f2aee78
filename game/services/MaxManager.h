#pragma once
// Drives the ad network for five formats: app-open (at launch and on coming back to
// the foreground), banner, interstitial, rewarded and MREC. Starts the network, loads
// each format and retries failed loads with a back-off of 2, 4, 8 ... 64 seconds,
// shows adverts when the service facade asks, covers the game with the ads-loading
// screen while a full-screen advert opens, runs the callers' callbacks, keeps the
// facade's banner flags and capping clock current, and reports every advert event
// to analytics and attribution. Only the facade calls it.
#include <optional>
#include <string>

#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "game/services/AdMediation.h"
#include "game/services/AdsEvent.h"
#include "sdk/ads/AdEvent.h"

namespace game {

class MarlowBridge;
class AnalyticsManager;

class MaxManager : public engine::Component, public AdMediation {
public:
    static void RegisterType();
    engine::CallbackList callbackVideoEarn;
    engine::CallbackList callbackVideoFail;
    engine::CallbackList callbackVideoInter;
    bool resumeFromAds = false;
    int amountOpen = 0;
    std::string adAOAUnitId;
    int retryAttemptAOA = 0;
    bool showAOA = false;
    std::string mrecAdUnitId;
    bool isMRECsAdsReady = false;
    std::string bannerAdUnitId;
    std::string adInterUnitId;
    int retryAttemptInter = 0;
    std::string placementInter;
    std::string adRewardUnitId;
    int retryAttemptReward = 0;
    std::string placementReward;
    // The publisher key given to the network at start-up; from the settings when empty.
    std::string sdkKey;

    // "ad_platform" of the revenue events.
    static constexpr const char* kMediationName = "Marlow";
    static constexpr const char* kPrefsAmountOpen = "Amount_Open";

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // AdMediation, for the facade.
    void ShowBanner() override;
    void HideBanner() override;
    void ShowMRECsAds() override;
    void HideMRECsAds() override;
    bool IsMRECsAdsReady() const override { return isMRECsAdsReady; }
    float GetHeightBanner() const override { return 150.0f; }
    void ShowInterAds(const std::string& placement, engine::CallbackList callbackInter) override;
    void ShowRewardAds(const std::string& placement, engine::CallbackList callbackEarn,
                       engine::CallbackList callbackFail) override;
    bool IsRewardReady() const override;

    void LoadAOA();
    void LoadInterstitial();
    void LoadRewardedAd();

    // The application paused (true) or resumed (false).
    void OnApplicationPause(bool paused);

    // Seconds before the next load after `failures` failed loads in a row.
    static float RetryDelay(int failures);
    // "error_code_" + the network's symbolic error name.
    static std::string ErrorText(const sdk::AdError& error);
    // The one manager of the process (it starts with the start-up scene and lives on).
    static MaxManager* Existing() { return existing_.Live(); }

private:
    static inline engine::Ref<MaxManager> existing_;
    void OnSdkInitialized();
    void OnAppOpenEvent(const sdk::AdEvent& e);
    void OnInterEvent(const sdk::AdEvent& e);
    void OnRewardEvent(const sdk::AdEvent& e);
    void OnBannerEvent(const sdk::AdEvent& e);
    void OnMrecEvent(const sdk::AdEvent& e);
    void ShowAOAIfAllowed();
    void TrackRevenue(const sdk::AdInfo& info);
    engine::Routine CloseInterRoutine();

    MarlowBridge* Bridge() const;
    void Report(AdsEvent type, const std::optional<std::string>& placement, const std::string& error = "");
    void LogGameEvent(const std::string& name);

    int listeners_[6] = {};
    int pauseListener_ = 0;
};

}  // namespace game
