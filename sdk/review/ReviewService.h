#pragma once
// The in-app review stand-in. A client requests a review flow and, when the answer
// carries review information, launches it. What the request answers comes from the
// settings ("review" in the service settings file). Requests and launches are written
// to the run's event log (kind "review") and kept in Records() for tests and tools.
#include <memory>
#include <string>
#include <vector>

#include "sdk/review/ReviewOperation.h"
#include "sdk/review/ReviewSettings.h"

namespace sdk {

class ReviewService {
public:
    static ReviewService& Instance();
    static void ResetInstance();

    void Configure(ReviewSettings settings) { settings_ = settings; }
    const ReviewSettings& Settings() const { return settings_; }

    std::shared_ptr<ReviewOperation> RequestReviewFlow();
    // A launch with information this service never handed out ends at once with
    // RequestRefused and shows nothing.
    std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info);

    struct Record {
        std::string what;    // "request" or "launch"
        std::string result;  // the error code's name
    };
    const std::vector<Record>& Records() const { return records_; }

private:
    ReviewService() = default;
    void Note(const std::string& what, ReviewErrorCode result);

    ReviewSettings settings_;
    long long nextInfo_ = 1;
    std::vector<long long> handedOut_;
    std::vector<Record> records_;
};

// A client of the review service, as the managers create one per request.
class ReviewManager {
public:
    std::shared_ptr<ReviewOperation> RequestReviewFlow() { return ReviewService::Instance().RequestReviewFlow(); }
    std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) {
        return ReviewService::Instance().LaunchReviewFlow(info);
    }
};

}  // namespace sdk
