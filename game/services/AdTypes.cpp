/*
 * Makes MaxManager known to the type registry by name, with its fields and the load, show and hide
 * operations that can be called by name.
 */
#include "game/services/AdTypes.h"

#include "engine/core/CoreTypes.h"
#include "engine/core/TypeRegistry.h"
#include "game/services/MaxManager.h"

namespace game {

void RegisterAdTypes() {
    // The registry entry itself marks the work as done, so a second call returns before
    // registering anything again.
    if (engine::TypeRegistry::Find("MaxManager")) return;
    // Core types go first because the entry below names engine::Component as its base.
    engine::RegisterCoreTypes();
    using M = MaxManager;
    // Fields and methods are found by these strings, so a renamed member needs its string and the
    // callers using that string kept in step.
    engine::TypeRegistry::Register<MaxManager>("MaxManager")
        .Base<engine::Component>()
        .Field("resumeFromAds", &M::resumeFromAds)
        .Field("amountOpen", &M::amountOpen)
        .Field("adAOAUnitId", &M::adAOAUnitId)
        .Field("retryAttemptAOA", &M::retryAttemptAOA)
        .Field("showAOA", &M::showAOA)
        .Field("mrecAdUnitId", &M::mrecAdUnitId)
        .Field("isMRECsAdsReady", &M::isMRECsAdsReady)
        .Field("bannerAdUnitId", &M::bannerAdUnitId)
        .Field("adInterUnitId", &M::adInterUnitId)
        .Field("retryAttemptInter", &M::retryAttemptInter)
        .Field("placementInter", &M::placementInter)
        .Field("adRewardUnitId", &M::adRewardUnitId)
        .Field("retryAttemptReward", &M::retryAttemptReward)
        .Field("placementReward", &M::placementReward)
        .Field("sdkKey", &M::sdkKey)
        .Method("LoadAOA", &M::LoadAOA)
        .Method("LoadInterstitial", &M::LoadInterstitial)
        .Method("LoadRewardedAd", &M::LoadRewardedAd)
        .Method("ShowBanner", &M::ShowBanner)
        .Method("HideBanner", &M::HideBanner)
        .Method("ShowMRECsAds", &M::ShowMRECsAds)
        .Method("HideMRECsAds", &M::HideMRECsAds);
}

}  // namespace game
