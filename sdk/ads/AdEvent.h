#pragma once
#include <string>

#include "sdk/ads/AdError.h"
#include "sdk/ads/AdInfo.h"

namespace sdk {

enum class AdEventKind {
    Loaded,
    LoadFailed,
    Displayed,
    DisplayFailed,
    Hidden,
    Clicked,
    RevenuePaid,
    RewardReceived,
    Expanded,
    Collapsed,
};

const char* ToString(AdEventKind kind);

// One advert event, delivered on the main thread to the listeners of its format.
struct AdEvent {
    AdEventKind kind = AdEventKind::Loaded;
    std::string adUnitId;
    AdInfo info;    // loaded, displayed, hidden, clicked, revenue, reward
    AdError error;  // load failed, display failed
};

}  // namespace sdk
