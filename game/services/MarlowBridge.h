#pragma once
// The one entry point through which game code shows adverts, logs analytics events,
// sets user properties, reads remote-configuration text and opens the store page.
// It decides two things itself: whether an interstitial may show (the capping rule)
// and how banner and MREC share the bottom of the screen; everything else goes to the
// ad manager or the analytics manager.
//
// It heads the services object (assets/Prefabs/Services.json), which the start-up scene
// carries: the first facade's object lives for the whole run, and a copy authored in a
// later scene removes itself, with every service on it (the `Singleton` rule).
#include <string>

#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/Singleton.h"
#include "game/services/AdsEvent.h"
#include "game/services/AnalyticsValue.h"

namespace game {

class AdMediation;
class AnalyticsManager;

class MarlowBridge : public Singleton<MarlowBridge> {
public:
    static void RegisterType();
    // The registered facade, or null.
    static MarlowBridge* Get() { return Existing(); }

    float lastTimeShowAd = 0;
    // The ad manager: any component that implements AdMediation. Found in the scene
    // when not authored; none means "no advert".
    engine::Ref<engine::Component> maxAds;
    engine::Ref<AnalyticsManager> analytics;
    bool IsBannerShowing = false;
    bool IsMRECsShowing = false;
    bool canShowBanner = true;
    static constexpr const char* AndroidRatingURI = "market://details?id={0}";
    // The iOS store link; its host belongs to the iOS build's settings, unused here.
    std::string IOSRatingURI = "https://store.invalid/app/id{0}";
    std::string url;
    std::string STORE_APP_ID;

    void Awake() override;
    void Start() override;

    bool HasInternet() const;
    float GetBannerHeightInPixels() const { return 150.0f; }
    bool IsShowingBanner() const { return IsBannerShowing; }
    void ShowBanner();
    void HideBanner();
    bool IsMRECsAdsReady();
    void ShowMRECs();
    void HideMRECs(bool activeBanner = true);
    void ShowInterstitial(const std::string& placement, engine::CallbackList onClose,
                          bool skipCheckCappingTime = false);
    void ShowRewarded(const std::string& placement, engine::CallbackList onCompleted, engine::CallbackList onFailed);
    bool IsRewardReady();

    void LogEvent(const std::string& eventName);
    void LogEvent(const std::string& eventName, const std::string& paramName, const std::string& paramValue);
    void LogEvent(const std::string& eventName, const AnalyticsParams& parameters);
    void SetUserProperty(const std::string& name, const std::string& value);
    void LogAdsEvent(AdsEvent eventType, const std::string& placement, const std::string& errorMsg = "");

    void SetPropertyRetendDay(const std::string& value);
    void SetPropertyDayPlayed(const std::string& value);
    void SetPropertyLevel(const std::string& value);
    void SetPropertyAppVersion();
    void SetPropertyCoinSpend(const std::string& value);
    void SetPropertyCoinEarn(const std::string& value);

    void LogLevelStartWithParameter(int level);
    void LogLevelCompleteWithParameter(int level);
    void LogLevelFailWithParameter(int level);
    void LogSpendCurrency(const std::string& typeCurrency, int amountSpend, const std::string& itemName);
    void LogEarnCurrency(const std::string& typeCurrency, int amountEarn, const std::string& source);

    std::string GetConfig(const std::string& cfgName);
    void RateGame();
    void ShareGame() {}

    // Event name of a level start: prefix, zero-padded to three digits below 100.
    static std::string LevelEventName(const std::string& prefix, int level);

private:
    AdMediation* Ads();
    AnalyticsManager* Analytics();
};

}  // namespace game
