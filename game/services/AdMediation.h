#pragma once
// What the service facade asks of the ad manager. The ad manager component
// implements it; with none in the scene the facade plays "no advert".
#include <string>

#include "engine/core/CallbackList.h"

namespace game {

class AdMediation {
public:
    virtual ~AdMediation() = default;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void ShowMRECsAds() = 0;
    virtual void HideMRECsAds() = 0;
    virtual bool IsMRECsAdsReady() const = 0;
    // onClose runs exactly once: when the advert closes or fails, or at once when
    // none is loaded.
    virtual void ShowInterAds(const std::string& placement, engine::CallbackList onClose) = 0;
    // onCompleted runs when the reward is earned; nothing runs when none is loaded.
    virtual void ShowRewardAds(const std::string& placement, engine::CallbackList onCompleted,
                               engine::CallbackList onFailed) = 0;
    virtual bool IsRewardReady() const = 0;
    virtual float GetHeightBanner() const { return 150.0f; }
};

}  // namespace game
