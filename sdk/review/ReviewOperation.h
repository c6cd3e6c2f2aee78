#pragma once
// A review request or launch in flight. It ends on the main thread when the real clock
// passes its due time (virtual clock in headless runs); routines can co_await it.
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "sdk/review/ReviewErrorCode.h"

namespace sdk {

// What a successful request hands to the launch: opaque to the caller.
struct ReviewInfo {
    long long id = 0;
};

class ReviewOperation : public engine::AsyncOperation {
public:
    ReviewOperation(double dueAt, ReviewErrorCode error, ReviewInfo info);
    bool IsDone() const override;
    // Valid once done.
    ReviewErrorCode Error() const { return error_; }
    const ReviewInfo& GetResult() const { return info_; }

private:
    double dueAt_;
    ReviewErrorCode error_;
    ReviewInfo info_;
};

}  // namespace sdk
