#pragma once
// What the review stand-in answers: a review flow, or one of the errors a real service
// gives, after a delay, and how long the shown flow takes to end.
#include <string>

#include "sdk/review/ReviewErrorCode.h"

namespace sdk {

struct ReviewSettings {
    // NoError: the request yields review information; anything else: that error.
    ReviewErrorCode requestResult = ReviewErrorCode::NoError;
    // Real seconds until the request answers, and until a launched flow ends.
    double requestLatencySeconds = 0.3;
    double launchSeconds = 1.0;
};

inline ReviewSettings DefaultReviewSettings() { return {}; }

}  // namespace sdk
