/*
 * Routes requests from game code to the ad manager or the analytics manager, which are looked up
 * on first use and then kept as references. ShowInterstitial weighs the profile, the remote limits
 * and lastTimeShowAd; Start sets that clock and MaxManager sets it again when an interstitial
 * closes. canShowBanner holds the game's wish, while the two showing flags are written by
 * MaxManager. Without a manager adverts and events are dropped, but an interstitial's onClose
 * still runs so that the game can go on.
 */
#include "game/services/MarlowBridge.h"

#include <nlohmann/json.hpp>

#include "engine/core/Connectivity.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "game/profile/UserConfig.h"
#include "game/remote/RemoteConfig.h"
#include "game/services/AdMediation.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/ServiceLog.h"

namespace game {

void MarlowBridge::Awake() {
    RegisterOrRemove();
    // When another facade is registered after the call above, this one was the copy.
    if (Get() != this) ServiceLog::Write("MarlowBridge", "duplicate_removed");
}

void MarlowBridge::Start() {
    // The capping time counts from here as well, so with a limit of 30 an interstitial that obeys
    // the capping is refused during the first 30 seconds after Start.
    lastTimeShowAd = static_cast<float>(engine::Time::Seconds());
    ServiceLog::Write("MarlowBridge", "capping_clock", {{"lastTimeShowAd", lastTimeShowAd}});
}

AdMediation* MarlowBridge::Ads() {
    if (!maxAds) {
        // The search goes over plain components and tests each with a cast, because the field
        // accepts any component that implements AdMediation. The first match is kept, so the scan
        // is not repeated while the reference holds.
        for (engine::Component* c : engine::GameObject::FindObjectsOfType<engine::Component>(true))
            if (dynamic_cast<AdMediation*>(c)) {
                maxAds = c;
                break;
            }
    }
    // The cast gives null for a null reference and for an authored component that is no
    // AdMediation; callers treat both as no ad manager.
    return dynamic_cast<AdMediation*>(maxAds.Live());
}

AnalyticsManager* MarlowBridge::Analytics() {
    // The run's registered manager first; a scene without one may still hold a disabled one.
    if (!analytics) analytics = AnalyticsManager::Existing();
    if (!analytics) analytics = engine::GameObject::FindObjectOfType<AnalyticsManager>(true);
    return analytics.Live();
}

bool MarlowBridge::HasInternet() const { return engine::Connectivity::IsReachable(); }

void MarlowBridge::ShowBanner() {
    // The wish is stored even when there is no ad manager yet: MaxManager reads it when a banner
    // finishes loading and shows the banner then.
    canShowBanner = true;
    if (AdMediation* ads = Ads()) ads->ShowBanner();
}

void MarlowBridge::HideBanner() {
    canShowBanner = false;
    if (AdMediation* ads = Ads()) ads->HideBanner();
}

bool MarlowBridge::IsMRECsAdsReady() {
    AdMediation* ads = Ads();
    return ads && ads->IsMRECsAdsReady();
}

void MarlowBridge::ShowMRECs() {
    if (!RemoteConfig::Instance()->AllowShowMRECAds()) return;
    // A true answer also proves that Ads() found a manager, which is why the pointer below is used
    // without a null check.
    if (!IsMRECsAdsReady()) return;
    AdMediation* ads = Ads();
    ads->ShowMRECsAds();
    // The slot is the MREC's while it shows; canShowBanner keeps the game's wish.
    ads->HideBanner();
}

void MarlowBridge::HideMRECs(bool activeBanner) {
    if (!RemoteConfig::Instance()->AllowShowMRECAds()) return;
    if (!IsMRECsAdsReady()) return;
    AdMediation* ads = Ads();
    // This must come before ShowBanner: MaxManager clears IsMRECsShowing here, and its ShowBanner
    // returns at once while that flag is set.
    ads->HideMRECsAds();
    if (activeBanner) ads->ShowBanner();
}

void MarlowBridge::ShowInterstitial(const std::string& placement, engine::CallbackList onClose,
                                    bool skipCheckCappingTime) {
    UserConfig& profile = UserConfig::Instance();
    RemoteConfig* remote = RemoteConfig::Instance();
    // Both conditions must hold. With LevelShowAds() at 5, a best level of 4 is refused and 5
    // passes. The skip argument lifts only the time rule below, not these two.
    bool request = profile.HasAds() && profile.BestLevel() >= remote->LevelShowAds();
    // The comparison is strict: after an advert closed at second 100 with a limit of 30, second
    // 130 is still refused and 130.5 is allowed.
    if (request && !skipCheckCappingTime)
        request = static_cast<float>(engine::Time::Seconds()) - lastTimeShowAd > remote->TimeShowAds();
    if (request) {
        if (AdMediation* ads = Ads()) {
            // The callback now belongs to the ad manager, and the return keeps it from being run a
            // second time below. It is moved only inside this branch, so it is still whole when no
            // manager exists.
            ads->ShowInterAds(placement, std::move(onClose));
            return;
        }
        // No ad manager at all: the same as nothing loaded.
    }
    onClose.Invoke();
}

// When the request is dropped here, neither callback runs.
void MarlowBridge::ShowRewarded(const std::string& placement, engine::CallbackList onCompleted,
                                engine::CallbackList onFailed) {
    // Without an ad manager the request is dropped, as with nothing loaded.
    if (AdMediation* ads = Ads()) ads->ShowRewardAds(placement, std::move(onCompleted), std::move(onFailed));
}

bool MarlowBridge::IsRewardReady() {
    AdMediation* ads = Ads();
    return ads && ads->IsRewardReady();
}

void MarlowBridge::LogEvent(const std::string& eventName) {
    if (AnalyticsManager* a = Analytics()) a->LogGameEvent(eventName);
}

void MarlowBridge::LogEvent(const std::string& eventName, const std::string& paramName, const std::string& paramValue) {
    if (AnalyticsManager* a = Analytics()) a->LogGameEvent(eventName, paramName, paramValue);
}

void MarlowBridge::LogEvent(const std::string& eventName, const AnalyticsParams& parameters) {
    if (AnalyticsManager* a = Analytics()) a->LogGameEvent(eventName, parameters);
}

void MarlowBridge::SetUserProperty(const std::string& name, const std::string& value) {
    if (AnalyticsManager* a = Analytics()) a->SetUserProperty(name, value);
}

void MarlowBridge::LogAdsEvent(AdsEvent eventType, const std::string& placement, const std::string& errorMsg) {
    if (AnalyticsManager* a = Analytics()) a->LogAdsEvent(eventType, placement, errorMsg);
}

void MarlowBridge::SetPropertyRetendDay(const std::string& value) { SetUserProperty("retent_type", value); }
void MarlowBridge::SetPropertyDayPlayed(const std::string& value) { SetUserProperty("days_playing", value); }
void MarlowBridge::SetPropertyLevel(const std::string& value) { SetUserProperty("level_reach", value); }
void MarlowBridge::SetPropertyAppVersion() { SetUserProperty("app_version", engine::Device::ApplicationVersion()); }
void MarlowBridge::SetPropertyCoinSpend(const std::string& value) { SetUserProperty("total_spent", value); }
void MarlowBridge::SetPropertyCoinEarn(const std::string& value) { SetUserProperty("total_earn", value); }

std::string MarlowBridge::LevelEventName(const std::string& prefix, int level) {
    // Level 7 gives "007", 42 gives "042" and 100 stays "100", so the names sort in level order up
    // to 999.
    std::string pad = level <= 9 ? "00" : level <= 99 ? "0" : "";
    return prefix + pad + std::to_string(level);
}

void MarlowBridge::LogLevelStartWithParameter(int level) {
    // Sent on every start; the second event below carries the level in its name and tells a first
    // start from a retry.
    LogEvent("start_level", AnalyticsParams{{"level", int32_t{level}}});
    const std::string key = "playlevel_" + std::to_string(level);
    std::string prefix;
    // The stored flag outlives the run. For level 7 the key is "playlevel_7": the first start
    // finds 0, stores 1 and logs "level_start_007", and later starts log "level_retry_007".
    if (engine::Preferences::GetInt(key, 0) != 0) {
        prefix = "level_retry_";
    } else {
        engine::Preferences::SetInt(key, 1);
        prefix = "level_start_";
    }
    LogEvent(LevelEventName(prefix, level));
}

void MarlowBridge::LogLevelCompleteWithParameter(int level) {
    LogEvent("win_level", AnalyticsParams{{"level", int32_t{level}}});
}

void MarlowBridge::LogLevelFailWithParameter(int level) {
    LogEvent("lose_level", AnalyticsParams{{"level", int32_t{level}}});
}

void MarlowBridge::LogSpendCurrency(const std::string& typeCurrency, int amountSpend, const std::string& itemName) {
    LogEvent("spend_virtual_currency",
             AnalyticsParams{
                 {"virtual_currency_name", typeCurrency}, {"value", int32_t{amountSpend}}, {"item_name", itemName}});
}

void MarlowBridge::LogEarnCurrency(const std::string& typeCurrency, int amountEarn, const std::string& source) {
    LogEvent(
        "earn_virtual_currency",
        AnalyticsParams{{"virtual_currency_name", typeCurrency}, {"value", int32_t{amountEarn}}, {"source", source}});
}

std::string MarlowBridge::GetConfig(const std::string& cfgName) {
    AnalyticsManager* a = Analytics();
    // An empty text stands for no analytics manager, so callers need their own default.
    return a ? a->GetConfigData(cfgName) : std::string();
}

void MarlowBridge::RateGame() {
    std::string link = AndroidRatingURI;
    // The template must contain "{0}", whose length is the 3 here; if it were absent, find would
    // return npos and replace would throw.
    link.replace(link.find("{0}"), 3, engine::Device::ApplicationIdentifier());
    url = link;
    if (url.empty()) {
        engine::Debug::LogWarning("Unable to open URL, invalid OS");
        return;
    }
    engine::Device::OpenUrl(url);
}

void MarlowBridge::RegisterType() {
    using engine::TypeRegistry;
    // LogEvent is overloaded, so the cast in this list selects the form that takes only a name.
    TypeRegistry::Register<MarlowBridge>("MarlowBridge")
        .Base<engine::Component>()
        .Field<bool>("canDestroyOnLoad", &MarlowBridge::canDestroyOnLoad)
        .Field("lastTimeShowAd", &MarlowBridge::lastTimeShowAd)
        .Field("maxAds", &MarlowBridge::maxAds)
        .Field("analytics", &MarlowBridge::analytics)
        .Field("IsBannerShowing", &MarlowBridge::IsBannerShowing)
        .Field("IsMRECsShowing", &MarlowBridge::IsMRECsShowing)
        .Field("canShowBanner", &MarlowBridge::canShowBanner)
        .Field("url", &MarlowBridge::url)
        .Field("STORE_APP_ID", &MarlowBridge::STORE_APP_ID)
        .Method("ShowBanner", &MarlowBridge::ShowBanner)
        .Method("HideBanner", &MarlowBridge::HideBanner)
        .Method("ShowMRECs", &MarlowBridge::ShowMRECs)
        .Method("HideMRECs", &MarlowBridge::HideMRECs)
        .Method("RateGame", &MarlowBridge::RateGame)
        .Method("ShareGame", &MarlowBridge::ShareGame)
        .Method("SetPropertyAppVersion", &MarlowBridge::SetPropertyAppVersion)
        .Method("LogEvent", static_cast<void (MarlowBridge::*)(const std::string&)>(&MarlowBridge::LogEvent))
        .Method("LogLevelStartWithParameter", &MarlowBridge::LogLevelStartWithParameter)
        .Method("LogLevelCompleteWithParameter", &MarlowBridge::LogLevelCompleteWithParameter)
        .Method("LogLevelFailWithParameter", &MarlowBridge::LogLevelFailWithParameter);
}

}  // namespace game
