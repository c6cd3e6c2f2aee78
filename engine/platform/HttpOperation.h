#pragma once
// One request in flight. It turns done on the main thread, between frames, when its
// answer is handed over; routines can co_await it (WaitAsync).
#include <functional>
#include <string>

#include "engine/core/Routine.h"
#include "engine/platform/HttpResponse.h"

namespace engine {

class HttpOperation : public AsyncOperation {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    explicit HttpOperation(std::string url) : url_(std::move(url)) {}
    bool IsDone() const override { return done_; }
    const std::string& Url() const { return url_; }
    // Empty until done.
    const HttpResponse& Response() const { return response_; }
    // Runs on the main thread when the answer arrives (at once if it already has).
    void OnComplete(Callback callback);

    // Called by the HTTP system on the main thread.
    void Complete(HttpResponse response);

private:
    std::string url_;
    HttpResponse response_;
    Callback callback_;
    bool done_ = false;
};

}  // namespace engine
