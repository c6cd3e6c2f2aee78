#include "engine/platform/HttpOperation.h"

namespace engine {

void HttpOperation::OnComplete(Callback callback) {
    if (done_) {
        if (callback) callback(response_);
        return;
    }
    callback_ = std::move(callback);
}

void HttpOperation::Complete(HttpResponse response) {
    if (done_) return;
    response_ = std::move(response);
    done_ = true;
    // Released before the call: the callback may start the next request on this one.
    Callback cb = std::move(callback_);
    callback_ = nullptr;
    if (cb) cb(response_);
}

}  // namespace engine
