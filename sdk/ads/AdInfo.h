#pragma once
#include <string>

#include "sdk/ads/AdFormat.h"

namespace sdk {

// What an advert event tells about the advert: its unit, format, the network that
// filled it and what the impression paid (US dollars).
struct AdInfo {
    std::string adUnitId;
    AdFormat format = AdFormat::Interstitial;
    std::string formatText;
    std::string networkName;
    std::string placement;
    double revenue = 0;
};

}  // namespace sdk
