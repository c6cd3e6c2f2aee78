#pragma once
// Timed routines as C++20 coroutines. A routine runs at once up to its first wait and
// is resumed by the engine between frames, after Update:
//
//   Routine Fade(float seconds) {       // member of a component; arguments by value
//       co_await WaitSeconds(seconds);   // game time
//       co_await NextFrame();
//       co_await WaitUntil([this] { return ready; });
//       co_await WaitAsync(op);          // a scene load, a web request
//   }
//   StartCoroutine(Fade(1.0f));
//
// Lambdas that capture must outlive the routine: prefer member functions.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace engine {

// Anything a routine can wait for: a scene load, a web request.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    virtual bool IsDone() const = 0;
    virtual float Progress() const { return IsDone() ? 1.0f : 0.0f; }
};

enum class WaitKind { None, Frame, GameSeconds, RealSeconds, Condition, Async };

struct WaitRequest {
    WaitKind kind = WaitKind::None;
    double seconds = 0;  // relative while awaited, absolute once suspended
    std::function<bool()> condition;
    std::shared_ptr<AsyncOperation> operation;
};

class Routine {
public:
    struct promise_type {
        WaitRequest wait;
        std::exception_ptr error;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = o.handle_;
            o.handle_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }
    Handle Raw() const { return handle_; }
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }

private:
    Handle handle_;
};

struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// Awaitable built by the helpers below.
struct Wait {
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

inline Wait NextFrame() { return Wait{{WaitKind::Frame, 0, {}, {}}}; }
inline Wait WaitSeconds(double seconds) { return Wait{{WaitKind::GameSeconds, seconds, {}, {}}}; }
inline Wait WaitRealSeconds(double seconds) { return Wait{{WaitKind::RealSeconds, seconds, {}, {}}}; }
inline Wait WaitUntil(std::function<bool()> condition) {
    return Wait{{WaitKind::Condition, 0, std::move(condition), {}}};
}
inline Wait WaitAsync(std::shared_ptr<AsyncOperation> op) { return Wait{{WaitKind::Async, 0, {}, std::move(op)}}; }

}  // namespace engine
