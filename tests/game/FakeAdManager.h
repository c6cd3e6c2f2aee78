/*
 * Notes each show or hide request as text in calls and mirrors banner and MREC visibility into the
 * MarlowBridge flags when a bridge exists. Interstitial and reward callbacks are kept instead of
 * run: CloseInterstitial() runs the first kind, and a test invokes pendingReward itself.
 */
#pragma once
// An ad manager for tests: records requests and lets the test close the advert.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "game/services/AdMediation.h"
#include "game/services/MarlowBridge.h"

namespace testing_support {

class FakeAdManager : public engine::Component, public game::AdMediation {
public:
    std::vector<std::string> calls;
    bool mrecReady = false;
    bool rewardReady = false;
    engine::CallbackList pendingClose;
    engine::CallbackList pendingReward;

    void ShowBanner() override {
        calls.push_back("ShowBanner");
        // The request is noted in any case, but the banner does not count as showing while an MREC
        // is up.
        if (auto* b = game::MarlowBridge::Get(); b && !b->IsMRECsShowing) b->IsBannerShowing = true;
    }
    void HideBanner() override {
        calls.push_back("HideBanner");
        if (auto* b = game::MarlowBridge::Get()) b->IsBannerShowing = false;
    }
    void ShowMRECsAds() override {
        calls.push_back("ShowMRECsAds");
        if (auto* b = game::MarlowBridge::Get()) b->IsMRECsShowing = true;
    }
    void HideMRECsAds() override {
        calls.push_back("HideMRECsAds");
        if (auto* b = game::MarlowBridge::Get()) b->IsMRECsShowing = false;
    }
    bool IsMRECsAdsReady() const override { return mrecReady; }
    void ShowInterAds(const std::string& placement, engine::CallbackList onClose) override {
        calls.push_back("ShowInterAds " + placement);
        // Replaces a callback still waiting from an earlier request, which then does not run.
        pendingClose = std::move(onClose);
    }
    // The last callback is not kept, so a test can play only the completed case.
    void ShowRewardAds(const std::string& placement, engine::CallbackList onCompleted, engine::CallbackList) override {
        calls.push_back("ShowRewardAds " + placement);
        pendingReward = std::move(onCompleted);
    }
    bool IsRewardReady() const override { return rewardReady; }

    // The player closes the interstitial: the capping clock restarts, onClose runs.
    void CloseInterstitial() {
        if (auto* b = game::MarlowBridge::Get()) b->lastTimeShowAd = static_cast<float>(engine::Time::Seconds());
        // Taken out before it runs, so a callback that requests the next interstitial can store
        // its own onClose without having it cleared afterwards.
        engine::CallbackList cb = std::move(pendingClose);
        pendingClose.Clear();
        cb.Invoke();
    }
};

}  // namespace testing_support
