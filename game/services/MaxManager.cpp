/*
 * Drives five advert formats through one network object. Start counts the launch and initialises
 * the network, then OnSdkInitialized adds a listener per format and asks for the first adverts. A
 * show call stores the placement and the caller's callbacks, which the handler of that format uses
 * when its events arrive; failed loads of the full-screen formats are retried after a growing
 * delay. resumeFromAds is shared by those formats and keeps an app-open advert from appearing when
 * the player returns from another one. Revenue events end in TrackRevenue, which reports to both
 * analytics and attribution.
 */
#include "game/services/MaxManager.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/app/AppPause.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Preferences.h"
#include "game/core/KeepFirstInstance.h"
#include "game/profile/UserConfig.h"
#include "game/remote/RemoteConfig.h"
#include "game/services/AdsLoadingCover.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/MarlowBridge.h"
#include "game/services/ServiceLog.h"
#include "game/services/ServiceSettings.h"
#include "sdk/ads/AdSandbox.h"
#include "sdk/analytics/AnalyticsService.h"
#include "sdk/attribution/AttributionService.h"

namespace game {

using sdk::AdEventKind;
using sdk::AdFormat;

namespace {
sdk::AdSandbox& Network() { return sdk::AdSandbox::Instance(); }
sdk::AttributionService& Attribution() { return sdk::AttributionService::Instance(); }
}  // namespace

// Doubles with each failure and stops growing at six: 1 gives 2, 3 gives 8, and 6 or more gives
// 64. A negative count is treated as 0 and gives 1. The callers raise their counter first, so the
// first retry waits 2.
float MaxManager::RetryDelay(int failures) { return std::pow(2.0f, float(std::min(6, std::max(0, failures)))); }

std::string MaxManager::ErrorText(const sdk::AdError& error) {
    // Reports carry only the code, not the free message text, so equal failures get equal values.
    return std::string("error_code_") + sdk::ToString(error.code);
}

void MaxManager::Awake() {
    // One manager for the process: the launch is counted once and the adverts loaded
    // at start-up are still there in the game scene.
    if (!KeepFirstInstance(*this, existing_)) {
        ServiceLog::Write("MaxManager", "duplicate_removed");
        // Leaving here means a copy neither fills its fields nor listens for pauses.
        return;
    }
    // Identifiers and key come from the service settings unless the scene set them.
    const ServiceSettings* settings = &ServiceSettings::Current();
    // Declared outside the block because settings may point to it until the last fill below.
    ServiceSettings shipped;
    // The shipped file is read only when both the key and the interstitial unit are empty. If
    // loading fails, settings still points to the current ones and the fields may stay empty.
    if (settings->adSdkKey.empty() && settings->adInterUnitId.empty()) {
        std::string error;
        if (ServiceSettings::Load(ServiceSettings::DefaultFile(), shipped, error))
            settings = &shipped;
        else
            engine::Debug::LogError("MaxManager: " + error);
    }
    auto fill = [](std::string& field, const std::string& value) {
        // A value already set on the component is kept.
        if (field.empty()) field = value;
    };
    fill(sdkKey, settings->adSdkKey);
    fill(adAOAUnitId, settings->adAOAUnitId);
    fill(bannerAdUnitId, settings->bannerAdUnitId);
    fill(adInterUnitId, settings->adInterUnitId);
    fill(adRewardUnitId, settings->adRewardUnitId);
    fill(mrecAdUnitId, settings->mrecAdUnitId);
    // The listener captures this object, so OnDestroy has to remove it.
    pauseListener_ = engine::AppPause::AddListener([this](bool paused) { OnApplicationPause(paused); });
}

void MaxManager::OnDestroy() {
    engine::AppPause::RemoveListener(pauseListener_);
    // Slots still at 0 never received a listener and are skipped.
    if (sdk::AdSandbox* ads = sdk::AdSandbox::Existing())
        for (int id : listeners_)
            if (id) ads->RemoveListener(id);
}

void MaxManager::Start() {
    // The number includes the present launch, so the first one stores 1. It is counted before the
    // network starts because the app-open Loaded handler compares it with AOAShow().
    amountOpen = engine::Preferences::GetInt(kPrefsAmountOpen, 0) + 1;
    engine::Preferences::SetInt(kPrefsAmountOpen, amountOpen);
    ServiceLog::Write("MaxManager", "launch_counted", {{"amountOpen", amountOpen}});
    sdk::AdSandbox& ads = Network();
    if (ads.IsInitialized()) {
        // A later scene's manager finds the network already started.
        OnSdkInitialized();
        return;
    }
    // The listener and the key are in place before Initialize, so the answer cannot arrive
    // unheard. Slot 5 belongs to this listener; slots 0 to 4 belong to the formats.
    listeners_[5] = ads.AddInitializedListener([this](const sdk::AdSdkConfiguration&) { OnSdkInitialized(); });
    ads.SetSdkKey(sdkKey);
    ads.Initialize();
}

void MaxManager::OnSdkInitialized() {
    sdk::AdSandbox& ads = Network();
    // Slot 0 is the first one filled, so a value there shows that setup already ran. A second pass
    // would add the listeners again and handle each event twice.
    if (listeners_[0]) return;  // set up once
    ServiceLog::Write("MaxManager", "formats_set_up");
    // For each format the listener is added before the first load or view, so an early Loaded or
    // LoadFailed event is not missed.
    listeners_[0] = ads.AddListener(AdFormat::AppOpen, [this](const sdk::AdEvent& e) { OnAppOpenEvent(e); });
    LoadAOA();

    listeners_[1] = ads.AddListener(AdFormat::Banner, [this](const sdk::AdEvent& e) { OnBannerEvent(e); });
    engine::Debug::Log("Load banner");
    sdk::AdViewOptions banner;
    banner.background = {0, 0, 0, 0};
    banner.width = 320;
    banner.extraParameters["adaptive_banner"] = "false";
    // The view is only created here; OnBannerEvent shows it once it has loaded, if the game wants
    // a banner.
    ads.CreateView(AdFormat::Banner, bannerAdUnitId, banner);

    listeners_[2] = ads.AddListener(AdFormat::Interstitial, [this](const sdk::AdEvent& e) { OnInterEvent(e); });
    LoadInterstitial();

    listeners_[3] = ads.AddListener(AdFormat::Rewarded, [this](const sdk::AdEvent& e) { OnRewardEvent(e); });
    LoadRewardedAd();

    listeners_[4] = ads.AddListener(AdFormat::Mrec, [this](const sdk::AdEvent& e) { OnMrecEvent(e); });
    ads.CreateView(AdFormat::Mrec, mrecAdUnitId);
}

MarlowBridge* MaxManager::Bridge() const { return MarlowBridge::Get(); }

void MaxManager::Report(AdsEvent type, const std::optional<std::string>& placement, const std::string& error) {
    MarlowBridge* bridge = Bridge();
    // The facade's reference is preferred but not filled in here. Without it the scene is searched
    // on each report, and with no analytics manager at all the report is dropped.
    AnalyticsManager* analytics = bridge ? bridge->analytics.Live() : nullptr;
    if (!analytics) analytics = engine::GameObject::FindObjectOfType<AnalyticsManager>(true);
    if (analytics) analytics->LogAdsEvent(type, placement, error);
}

void MaxManager::LogGameEvent(const std::string& name) {
    MarlowBridge* bridge = Bridge();
    AnalyticsManager* analytics = bridge ? bridge->analytics.Live() : nullptr;
    if (!analytics) analytics = engine::GameObject::FindObjectOfType<AnalyticsManager>(true);
    if (analytics) analytics->LogGameEvent(name);
}

// --- loads ---

void MaxManager::LoadAOA() { Network().Load(AdFormat::AppOpen, adAOAUnitId); }
void MaxManager::LoadInterstitial() { Network().Load(AdFormat::Interstitial, adInterUnitId); }
void MaxManager::LoadRewardedAd() { Network().Load(AdFormat::Rewarded, adRewardUnitId); }

// --- banner and MREC ---

void MaxManager::ShowBanner() {
    MarlowBridge* bridge = Bridge();
    // The bottom slot belongs to the MREC while it shows.
    if (bridge && bridge->IsMRECsShowing) return;
    Network().ShowView(AdFormat::Banner, bannerAdUnitId);
    // The facade's flag follows the request to show, not the load, so it can be true before a
    // banner is visible.
    if (bridge) bridge->IsBannerShowing = true;
}

void MaxManager::HideBanner() {
    Network().HideView(AdFormat::Banner, bannerAdUnitId);
    if (MarlowBridge* bridge = Bridge()) bridge->IsBannerShowing = false;
}

void MaxManager::ShowMRECsAds() {
    Network().ShowView(AdFormat::Mrec, mrecAdUnitId);
    // The display is counted only once an MREC has loaded, but the view is shown and the flag set
    // either way.
    if (isMRECsAdsReady) {
        LogGameEvent("ad_mrec_show");
        Attribution().SendEvent("af_mrecs_displayed");
    }
    if (MarlowBridge* bridge = Bridge()) bridge->IsMRECsShowing = true;
}

void MaxManager::HideMRECsAds() {
    Network().HideView(AdFormat::Mrec, mrecAdUnitId);
    // Clearing the flag gives the bottom slot back: ShowBanner refuses to work while it is set.
    if (MarlowBridge* bridge = Bridge()) bridge->IsMRECsShowing = false;
}

void MaxManager::OnBannerEvent(const sdk::AdEvent& e) {
    switch (e.kind) {
        case AdEventKind::Loaded:
            engine::Debug::Log("banner loaded");
            // Runs on every banner load. ShowBanner still checks for an MREC, so a banner that
            // loads behind one stays hidden.
            if (MarlowBridge* bridge = Bridge(); bridge && bridge->canShowBanner) ShowBanner();
            break;
        case AdEventKind::LoadFailed:
            engine::Debug::Log("Error: " + e.error.message);
            break;
        case AdEventKind::RevenuePaid:
            engine::Debug::Log("Banner ad revenue paid");
            TrackRevenue(e.info);
            break;
        default:
            break;
    }
}

void MaxManager::OnMrecEvent(const sdk::AdEvent& e) {
    switch (e.kind) {
        case AdEventKind::Loaded:
            // Set by the first load and not taken back by later events, so from then on the facade
            // may show and hide the MREC.
            isMRECsAdsReady = true;
            break;
        case AdEventKind::RevenuePaid:
            engine::Debug::Log("MRECs ad revenue paid");
            TrackRevenue(e.info);
            break;
        default:
            break;
    }
}

// --- interstitial ---

void MaxManager::ShowInterAds(const std::string& placement, engine::CallbackList callbackInter) {
    // Counted before the readiness check, so attempts include those for which no advert was ready.
    LogGameEvent("inter_attempt");
    // Kept for the reports made by later events. A failed load therefore reports the placement of
    // the latest attempt.
    placementInter = placement;
    if (Network().IsReady(AdFormat::Interstitial, adInterUnitId)) {
        engine::Debug::Log("Show inter");
        // The cover stays up until the Displayed or DisplayFailed event takes it down.
        AdsLoadingCover::Show();
        Network().Show(AdFormat::Interstitial, adInterUnitId, placement);
        // Held until CloseInterRoutine runs it, after the advert is hidden or fails to display.
        callbackVideoInter = std::move(callbackInter);
        resumeFromAds = true;
        return;
    }
    // With nothing ready, a load is requested for a later attempt and the caller continues at once
    // instead of waiting.
    LoadInterstitial();
    callbackInter.Invoke();
}

void MaxManager::OnInterEvent(const sdk::AdEvent& e) {
    switch (e.kind) {
        case AdEventKind::Loaded:
            engine::Debug::Log("Inter Loaded");
            retryAttemptInter = 0;
            Report(AdsEvent::InterLoad, std::nullopt);
            break;
        case AdEventKind::LoadFailed:
            Report(AdsEvent::InterFail, placementInter, ErrorText(e.error));
            // Raised before the delay is worked out: the first failure in a row waits 2 and the
            // second 4, until a Loaded event sets the counter back to 0.
            ++retryAttemptInter;
            Invoke("LoadInterstitial", RetryDelay(retryAttemptInter));
            break;
        case AdEventKind::Displayed:
            AdsLoadingCover::Hide();
            Report(AdsEvent::InterShow, placementInter);
            Attribution().SendEvent("af_inters");
            break;
        case AdEventKind::Clicked:
            Report(AdsEvent::InterClick, placementInter);
            break;
        case AdEventKind::Hidden:
            engine::Debug::Log("Ads Hidden");
            // The capping time runs from the closing of the advert, not its opening. It is set
            // before the routine starts, so a callback that asks for another interstitial already
            // meets the new time.
            if (MarlowBridge* bridge = Bridge()) bridge->lastTimeShowAd = static_cast<float>(engine::Time::Seconds());
            StartCoroutine(CloseInterRoutine());
            break;
        case AdEventKind::DisplayFailed:
            AdsLoadingCover::Hide();
            // A failed display continues the game in the same way as a closed advert but leaves
            // the capping clock alone, since no advert was seen.
            StartCoroutine(CloseInterRoutine());
            Report(AdsEvent::InterFail, placementInter, ErrorText(e.error));
            break;
        case AdEventKind::RevenuePaid:
            engine::Debug::Log("Interstitial revenue paid");
            TrackRevenue(e.info);
            break;
        default:
            break;
    }
}

engine::Routine MaxManager::CloseInterRoutine() {
    if (!callbackVideoInter.Empty()) {
        // Taken out first: the continuation may ask for the next interstitial.
        engine::CallbackList callback = std::move(callbackVideoInter);
        // Emptied before the call, because the callback may store a new one through ShowInterAds
        // and clearing afterwards would lose it.
        callbackVideoInter.Clear();
        callback.Invoke();
    }
    // resumeFromAds stays true over this wait, so an unpause that arrives while the advert closes
    // does not bring up an app-open advert.
    co_await engine::NextFrame();
    LoadInterstitial();
    resumeFromAds = false;
}

// --- rewarded ---

bool MaxManager::IsRewardReady() const { return Network().IsReady(AdFormat::Rewarded, adRewardUnitId); }

void MaxManager::ShowRewardAds(const std::string& placement, engine::CallbackList callbackEarn,
                               engine::CallbackList callbackFail) {
    // Read once, so the log line and the decision below agree.
    const bool ready = IsRewardReady();
    engine::Debug::Log(std::string("Can Show Reward: ") + (ready ? "True" : "False"));
    LogGameEvent("reward_attempt");
    placementReward = placement;
    if (ready) {
        engine::Debug::Log("Show reward");
        AdsLoadingCover::Show();
        Network().Show(AdFormat::Rewarded, adRewardUnitId, placement);
        // Both are kept until the reward arrives; whichever is stored belongs to the latest shown
        // advert.
        callbackVideoEarn = std::move(callbackEarn);
        callbackVideoFail = std::move(callbackFail);
        resumeFromAds = true;
        return;
    }
    // Only a new load is requested; nothing is shown and neither callback runs.
    LoadRewardedAd();
}

void MaxManager::OnRewardEvent(const sdk::AdEvent& e) {
    switch (e.kind) {
        case AdEventKind::Loaded:
            engine::Debug::Log("Rewarded ad loaded");
            retryAttemptReward = 0;
            Report(AdsEvent::RewardLoad, std::nullopt);
            break;
        case AdEventKind::LoadFailed:
            // The same doubling delay as for interstitials, with a counter of its own.
            ++retryAttemptReward;
            Report(AdsEvent::RewardFail, placementReward, ErrorText(e.error));
            Invoke("LoadRewardedAd", RetryDelay(retryAttemptReward));
            break;
        case AdEventKind::Displayed:
            AdsLoadingCover::Hide();
            Report(AdsEvent::RewardShow, placementReward);
            Attribution().SendEvent("af_rewarded");
            break;
        case AdEventKind::Clicked:
            Report(AdsEvent::RewardClick, placementReward);
            break;
        case AdEventKind::RewardReceived:
            engine::Debug::Log("Ads Reward Earn");
            Report(AdsEvent::RewardComplete, placementReward);
            // Both callbacks are cleared before the reward is given, so a repeated event for the
            // same advert finds an empty list and pays nothing more. The reward code may also ask
            // for another advert without its callbacks being wiped.
            if (!callbackVideoEarn.Empty()) {
                engine::CallbackList earn = std::move(callbackVideoEarn);
                callbackVideoEarn.Clear();
                callbackVideoFail.Clear();
                earn.Invoke();
            }
            break;
        case AdEventKind::Hidden:
            engine::Debug::Log("Ads Reward Hidden");
            // The reward is not handled here: RewardReceived grants it, and closing only prepares
            // the next advert and lifts the app-open block.
            LoadRewardedAd();
            resumeFromAds = false;
            break;
        case AdEventKind::DisplayFailed:
            AdsLoadingCover::Hide();
            LoadRewardedAd();
            Report(AdsEvent::RewardFail, placementReward, ErrorText(e.error));
            resumeFromAds = false;
            break;
        case AdEventKind::RevenuePaid:
            TrackRevenue(e.info);
            break;
        default:
            break;
    }
}

// --- app-open ---

void MaxManager::ShowAOAIfAllowed() {
    // resumeFromAds is true while a full-screen advert is up, so the unpause that follows such an
    // advert is ignored.
    if (!RemoteConfig::Instance()->AllowShowAOA() || resumeFromAds) return;
    if (!Network().IsReady(AdFormat::AppOpen, adAOAUnitId)) {
        LoadAOA();
        return;
    }
    engine::Debug::Log("Show AOA");
    // The start-up scene has no menu manager to cover the game.
    if (!UserConfig::Instance().isLoading) AdsLoadingCover::Show();
    Network().Show(AdFormat::AppOpen, adAOAUnitId);
    // The app-open advert blocks itself too: the return from it must not open the next one. Its
    // Hidden or DisplayFailed event lifts the block.
    resumeFromAds = true;
}

void MaxManager::OnApplicationPause(bool paused) {
    // Only the return to the game counts; going to the background does nothing.
    if (!paused) ShowAOAIfAllowed();
}

void MaxManager::OnAppOpenEvent(const sdk::AdEvent& e) {
    const bool loading = UserConfig::Instance().isLoading;
    switch (e.kind) {
        case AdEventKind::Loaded:
            engine::Debug::Log("AOA Loaded");
            retryAttemptAOA = 0;
            // With AOAShow() at 2, the first launch has amountOpen 1 and shows nothing on load,
            // while the second launch passes. showAOA limits this automatic show to once for this
            // manager; later ones come from OnApplicationPause.
            if (!showAOA && amountOpen >= RemoteConfig::Instance()->AOAShow()) {
                engine::Debug::Log("Show AOA first time");
                // Set before the attempt, so a show that is refused below is not tried again by a
                // later load.
                showAOA = true;
                ShowAOAIfAllowed();
            }
            break;
        case AdEventKind::LoadFailed:
            ++retryAttemptAOA;
            Invoke("LoadAOA", RetryDelay(retryAttemptAOA));
            break;
        case AdEventKind::Displayed:
            // Follows the rule in ShowAOAIfAllowed, which raises the cover only outside loading.
            if (!loading) AdsLoadingCover::Hide();
            Attribution().SendEvent("af_AOA");
            break;
        case AdEventKind::DisplayFailed:
            if (!loading) AdsLoadingCover::Hide();
            LoadAOA();
            resumeFromAds = false;
            break;
        case AdEventKind::Hidden:
            // The next advert is requested at once so that a later return to the game can find one
            // ready.
            LoadAOA();
            resumeFromAds = false;
            break;
        case AdEventKind::RevenuePaid:
            engine::Debug::Log("App Open revenue paid");
            TrackRevenue(e.info);
            break;
        default:
            break;
    }
}

// --- revenue ---

void MaxManager::TrackRevenue(const sdk::AdInfo& info) {
    // One parameter list serves both analytics events, so they differ only in name.
    std::vector<sdk::AnalyticsParameter> params = {
        sdk::AnalyticsParameter::Text("ad_platform", kMediationName),
        sdk::AnalyticsParameter::Text("ad_source", info.networkName),
        sdk::AnalyticsParameter::Text("ad_unit_name", info.adUnitId),
        sdk::AnalyticsParameter::Text("ad_format", info.formatText),
        sdk::AnalyticsParameter::Real("value", info.revenue),
        sdk::AnalyticsParameter::Text("currency", "USD"),
    };
    sdk::AnalyticsService::Instance().LogEvent("ad_impression", params);
    sdk::AnalyticsService::Instance().LogEvent("ad_marlow_impression", params);

    char value[64];
    // The attribution map holds texts, so the amount is rounded to four decimals: 0.01234 becomes
    // "0.0123". Analytics and LogAdRevenue still receive the unrounded number.
    std::snprintf(value, sizeof value, "%.4f", info.revenue);
    sdk::AttributionService::TextMap map = {
        {"ad_platform", kMediationName},
        {"ad_source", info.networkName},
        {"ad_unit_name", info.adUnitId},
        {"ad_format", info.formatText},
        {"value", value},
        {"currency", "USD"},
    };
    Attribution().SendEvent("af_ad_revenue", map);
    Attribution().LogAdRevenue(info.networkName, sdk::MediationNetwork::GameMediation, info.revenue, "USD", map);
}

void MaxManager::RegisterType() {
    using engine::TypeRegistry;
    // The retry branches pass the names of the three load methods to Invoke as text, so a renamed
    // method must be changed there and here together.
    TypeRegistry::Register<MaxManager>("MaxManager")
        .Base<engine::Component>()
        .Field("resumeFromAds", &MaxManager::resumeFromAds)
        .Field("amountOpen", &MaxManager::amountOpen)
        .Field("adAOAUnitId", &MaxManager::adAOAUnitId)
        .Field("retryAttemptAOA", &MaxManager::retryAttemptAOA)
        .Field("showAOA", &MaxManager::showAOA)
        .Field("mrecAdUnitId", &MaxManager::mrecAdUnitId)
        .Field("isMRECsAdsReady", &MaxManager::isMRECsAdsReady)
        .Field("bannerAdUnitId", &MaxManager::bannerAdUnitId)
        .Field("adInterUnitId", &MaxManager::adInterUnitId)
        .Field("retryAttemptInter", &MaxManager::retryAttemptInter)
        .Field("placementInter", &MaxManager::placementInter)
        .Field("adRewardUnitId", &MaxManager::adRewardUnitId)
        .Field("retryAttemptReward", &MaxManager::retryAttemptReward)
        .Field("placementReward", &MaxManager::placementReward)
        .Field("sdkKey", &MaxManager::sdkKey)
        .Method("LoadAOA", &MaxManager::LoadAOA)
        .Method("LoadInterstitial", &MaxManager::LoadInterstitial)
        .Method("LoadRewardedAd", &MaxManager::LoadRewardedAd)
        .Method("ShowBanner", &MaxManager::ShowBanner)
        .Method("HideBanner", &MaxManager::HideBanner)
        .Method("ShowMRECsAds", &MaxManager::ShowMRECsAds)
        .Method("HideMRECsAds", &MaxManager::HideMRECsAds);
}

}  // namespace game
