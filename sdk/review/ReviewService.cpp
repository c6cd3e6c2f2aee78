/*
 * Plays the in-app review flow without showing anything. A request settles its result at once from
 * the settings and, on success, hands out a numbered ReviewInfo; a launch accepts that number
 * once. Both return an operation that carries its result from the start and merely waits for its
 * due time. Each outcome is recorded when the call is made, not when the operation ends.
 */
#include "sdk/review/ReviewService.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"

namespace sdk {

namespace {
// Indexed by the enum's numeric value in both directions, so the order must match ReviewErrorCode
// and a new code needs its name here and a larger size.
constexpr std::array<const char*, 5> kNames = {"NoError", "ServiceUnavailable", "NetworkError", "RequestRefused",
                                               "InternalError"};

std::unique_ptr<ReviewService>& ReviewSlot() {
    static std::unique_ptr<ReviewService> s;
    return s;
}
}  // namespace

const char* ToString(ReviewErrorCode code) {
    const auto i = static_cast<size_t>(code);
    return i < kNames.size() ? kNames[i] : "InternalError";
}

std::optional<ReviewErrorCode> ReviewErrorCodeFromString(const std::string& text) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (text == kNames[i]) return static_cast<ReviewErrorCode>(i);
    return std::nullopt;
}

ReviewOperation::ReviewOperation(double dueAt, ReviewErrorCode error, ReviewInfo info)
    : dueAt_(dueAt), error_(error), info_(info) {}

// Nothing has to finish an operation: it compares the clock with the due time on every call, so a
// due time of now is done immediately.
bool ReviewOperation::IsDone() const { return engine::Time::RealtimeSinceStartup() >= dueAt_; }

ReviewService& ReviewService::Instance() {
    auto& s = ReviewSlot();
    if (!s) s.reset(new ReviewService());
    return *s;
}

void ReviewService::ResetInstance() { ReviewSlot().reset(); }

void ReviewService::Note(const std::string& what, ReviewErrorCode result) {
    records_.push_back({what, ToString(result)});
    engine::Debug::Log("Review " + what + ": " + ToString(result));
    // The event log belongs to a running engine; without one, the record and the debug line are
    // still made.
    if (engine::Engine* e = engine::Engine::CurrentOrNull())
        e->Log().Write("review", what, nlohmann::json{{"result", ToString(result)}});
}

std::shared_ptr<ReviewOperation> ReviewService::RequestReviewFlow() {
    // A negative latency counts as zero.
    const double due = engine::Time::RealtimeSinceStartup() + std::max(0.0, settings_.requestLatencySeconds);
    const ReviewErrorCode result = settings_.requestResult;
    ReviewInfo info;
    // Ids start at 1, so a failed request leaves the id at 0, which LaunchReviewFlow refuses.
    if (result == ReviewErrorCode::NoError) {
        info.id = nextInfo_++;
        handedOut_.push_back(info.id);
    }
    Note("request", result);
    return std::make_shared<ReviewOperation>(due, result, info);
}

std::shared_ptr<ReviewOperation> ReviewService::LaunchReviewFlow(const ReviewInfo& info) {
    const double now = engine::Time::RealtimeSinceStartup();
    auto it = std::find(handedOut_.begin(), handedOut_.end(), info.id);
    // Launching the same information twice ends here the second time, since the first launch
    // removed its id.
    if (info.id == 0 || it == handedOut_.end()) {
        Note("launch", ReviewErrorCode::RequestRefused);
        return std::make_shared<ReviewOperation>(now, ReviewErrorCode::RequestRefused, info);
    }
    // Each piece of information launches one flow.
    handedOut_.erase(it);
    Note("launch", ReviewErrorCode::NoError);
    return std::make_shared<ReviewOperation>(now + std::max(0.0, settings_.launchSeconds), ReviewErrorCode::NoError,
                                             info);
}

}  // namespace sdk

namespace {
// Evaluated for its side effect: it gives ProcessState the function that drops the service, with
// its records and handed-out ids.
[[maybe_unused]] const bool kReviewOwned =
    engine::ProcessState::Own("review stand-in", [] { sdk::ReviewService::ResetInstance(); });
}  // namespace
