/*
 * Stores continuations until the task ends, then runs them in the order they were added.
 */
#include "sdk/remoteconfig/FetchTask.h"

namespace sdk {

std::shared_ptr<FetchTask> FetchTask::ContinueWithOnMainThread(std::function<void(const FetchTask&)> fn) {
    auto next = std::make_shared<FetchTask>();
    // Keeps this task alive until `fn` has run; the task must already be owned by a shared_ptr.
    auto self = shared_from_this();
    auto run = [self, next, fn = std::move(fn)] {
        if (fn) fn(*self);
        next->Finish(TaskState::Completed);
    };
    if (IsDone())
        run();
    else
        continuations_.push_back(std::move(run));
    return next;
}

void FetchTask::Finish(TaskState state, std::string error) {
    if (IsDone() || state == TaskState::Running) return;
    state_ = state;
    error_ = std::move(error);
    // Moved out first, so running them cannot disturb the list and the references to this task are
    // dropped afterwards.
    auto pending = std::move(continuations_);
    continuations_.clear();
    for (auto& c : pending) c();
}

}  // namespace sdk
