/*
 * Runs delayed calls by method name and coroutines, both owned by components. When a routine
 * waits, its request is copied into the promise, Suspend turns a relative delay into a deadline,
 * and Tick resumes the routine once Ready agrees. Entries hold a weak handle to check that the
 * owner exists and a raw pointer compared as an identity. Stopping sets a flag, and Tick erases
 * flagged entries after each loop, so indices hold while callbacks run.
 */
#include "engine/core/internal/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void Wait::await_suspend(Routine::Handle h) noexcept { h.promise().wait = request; }

void Scheduler::Invoke(Component& owner, const std::string& method, double at, float repeat) {
    calls_.push_back(Call{Ref<Component>(&owner), &owner, method, at, repeat});
}

void Scheduler::Cancel(const Component& owner, const std::string* method) {
    for (auto& c : calls_)
        if (c.raw == &owner && (!method || c.method == *method)) c.cancelled = true;
    // During a tick the erase would shift entries under the running loop, so Tick does it later.
    if (!ticking_) std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
}

bool Scheduler::IsInvoking(const Component& owner, const std::string* method) const {
    // The handle check matters because a new component can sit at the address of a destroyed one.
    for (auto& c : calls_)
        if (!c.cancelled && c.raw == &owner && c.owner.Get() && (!method || c.method == *method)) return true;
    return false;
}

static void ReportError(Routine::Handle h, const Component* owner) {
    if (!h.promise().error) return;
    std::string who = owner ? owner->gameObject().Name() : std::string("?");
    try {
        std::rethrow_exception(h.promise().error);
    } catch (const std::exception& ex) {
        Debug::LogError("routine of " + who + " failed: " + ex.what());
    } catch (...) {
        Debug::LogError("routine of " + who + " failed");
    }
}

void Scheduler::Suspend(Task& t, double gameNow, double realNow) {
    WaitRequest& w = t.routine.Raw().promise().wait;
    // Call once per suspension, or the time is added twice: a 2 second wait at time 12 becomes the
    // deadline 14.
    if (w.kind == WaitKind::GameSeconds) w.seconds += gameNow;
    if (w.kind == WaitKind::RealSeconds) w.seconds += realNow;
}

RoutineHandle Scheduler::Start(Component& owner, Routine routine) {
    if (!routine.Valid()) return {};
    Engine& e = Engine::Current();
    uint64_t id = nextId_++;
    Routine::Handle h = routine.Raw();
    // Runs up to the first wait right here. A routine that finishes in that stretch never enters
    // tasks_, so its id matches nothing later.
    h.resume();
    if (h.done()) {
        ReportError(h, &owner);
        return RoutineHandle{id};
    }
    tasks_.push_back(Task{id, Ref<Component>(&owner), &owner, std::move(routine), e.FrameCount()});
    Suspend(tasks_.back(), e.GameTime(), e.RealTime());
    return RoutineHandle{id};
}

void Scheduler::Stop(RoutineHandle handle) {
    // The flag leaves the coroutine frame alone until Tick erases the task, so a routine can stop
    // itself while running.
    for (auto& t : tasks_)
        if (t.id == handle.id) t.stopped = true;
}

void Scheduler::StopAll(const Component& owner) {
    for (auto& t : tasks_)
        if (t.raw == &owner) t.stopped = true;
}

size_t Scheduler::RoutineCount() const {
    size_t n = 0;
    for (auto& t : tasks_)
        if (!t.stopped && !t.routine.Done()) ++n;
    return n;
}

bool Scheduler::Ready(Task& t, double gameNow, double realNow, int64_t frame) {
    const WaitRequest& w = t.routine.Raw().promise().wait;
    switch (w.kind) {
        case WaitKind::None:
        case WaitKind::Frame:
            // With startFrame 7 the routine resumes in frame 8 at the earliest.
            return frame > t.startFrame;
        case WaitKind::GameSeconds:
            // The small slack absorbs rounding in summed frame times: 13.9999995 counts as 14.
            return gameNow + 1e-6 >= w.seconds;
        case WaitKind::RealSeconds:
            return realNow + 1e-6 >= w.seconds;
        case WaitKind::Condition:
            return !w.condition || w.condition();
        case WaitKind::Async:
            return !w.operation || w.operation->IsDone();
    }
    return true;
}

void Scheduler::Tick(double gameNow, double realNow, int64_t frame) {
    ticking_ = true;
    // The size is read anew on each pass, so calls added by a callback are visited in this tick
    // too.
    for (size_t i = 0; i < calls_.size(); ++i) {
        if (calls_[i].cancelled) continue;
        Component* owner = calls_[i].owner.Live();
        if (!owner) {
            calls_[i].cancelled = true;
            continue;
        }
        if (gameNow + 1e-6 < calls_[i].at) continue;
        // Copied because the callback may add calls and move the stored string.
        std::string method = calls_[i].method;
        // Rescheduled before the call, from the planned time so that lateness doesn't add up: due
        // at 2.0 with repeat 0.5 and run at 2.03, it is next due at 2.5.
        if (calls_[i].repeat > 0)
            calls_[i].at += calls_[i].repeat;
        else
            calls_[i].cancelled = true;
        TypeRegistry::Call(*owner, method);
    }
    std::erase_if(calls_, [](const Call& c) { return c.cancelled; });

    // Fixed up front: routines started during the loop have already run to their first wait and
    // are looked at next tick.
    const size_t n = tasks_.size();
    for (size_t i = 0; i < n; ++i) {
        Task& t = tasks_[i];
        if (t.stopped) continue;
        Component* owner = t.owner.Live();
        // An inactive game object ends its routines for good; they don't continue on reactivation.
        if (!owner || !owner->gameObject().ActiveInHierarchy()) {
            t.stopped = true;
            continue;
        }
        if (!Ready(t, gameNow, realNow, frame)) continue;
        // The handle refers to the coroutine frame, so it stays valid when tasks_ moves.
        Routine::Handle h = t.routine.Raw();
        t.startFrame = frame;
        h.resume();
        // Resuming may have started routines: tasks_ can have moved.
        Task& again = tasks_[i];
        if (h.done()) {
            ReportError(h, owner);
            again.stopped = true;
        } else {
            Suspend(again, gameNow, realNow);
        }
    }
    std::erase_if(tasks_, [](const Task& t) { return t.stopped; });
    ticking_ = false;
}

// Empties both lists at once instead of flagging, so don't call it from a callback inside Tick.
void Scheduler::Clear() {
    calls_.clear();
    tasks_.clear();
}

}  // namespace engine
