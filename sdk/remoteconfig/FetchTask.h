#pragma once
// A fetch (or a continuation of one) that ends canceled, faulted or completed. It ends
// on the main thread; continuations run there too. Routines can co_await it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"

namespace sdk {

enum class TaskState { Running, Canceled, Faulted, Completed };

class FetchTask : public engine::AsyncOperation, public std::enable_shared_from_this<FetchTask> {
public:
    bool IsDone() const override { return state_ != TaskState::Running; }
    TaskState State() const { return state_; }
    bool IsCanceled() const { return state_ == TaskState::Canceled; }
    bool IsFaulted() const { return state_ == TaskState::Faulted; }
    bool IsCompleted() const { return state_ == TaskState::Completed; }
    // Why a faulted task faulted.
    const std::string& Error() const { return error_; }

    // `fn` runs when this task ends (at once if it has); the returned task completes
    // after it.
    std::shared_ptr<FetchTask> ContinueWithOnMainThread(std::function<void(const FetchTask&)> fn);

    void Finish(TaskState state, std::string error = {});

private:
    TaskState state_ = TaskState::Running;
    std::string error_;
    std::vector<std::function<void()>> continuations_;
};

}  // namespace sdk
