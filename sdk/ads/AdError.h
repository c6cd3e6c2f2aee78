#pragma once
#include <string>

#include "sdk/ads/AdErrorCode.h"

namespace sdk {

// A failed load or display: the code and a description for people.
struct AdError {
    AdErrorCode code = AdErrorCode::Unspecified;
    std::string message;
};

}  // namespace sdk
