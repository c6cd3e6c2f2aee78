#pragma once
// Delayed and repeating calls by operation name, and the timed routines of every
// component. Both run once per frame, after Update, in the order they were made.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;

class Scheduler {
public:
    void Invoke(Component& owner, const std::string& method, double at, float repeat);
    void Cancel(const Component& owner, const std::string* method);
    bool IsInvoking(const Component& owner, const std::string* method) const;

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    size_t RoutineCount() const;

    // Engine hook: runs due calls and resumes routines whose wait is over.
    void Tick(double gameNow, double realNow, int64_t frame);
    void Clear();

private:
    struct Call {
        Ref<Component> owner;
        const Component* raw;
        std::string method;
        double at;
        float repeat;
        bool cancelled = false;
    };
    struct Task {
        uint64_t id;
        Ref<Component> owner;
        const Component* raw;
        Routine routine;
        int64_t startFrame;
        bool stopped = false;
    };
    bool Ready(Task& t, double gameNow, double realNow, int64_t frame);
    void Suspend(Task& t, double gameNow, double realNow);
    std::vector<Call> calls_;
    std::vector<Task> tasks_;
    uint64_t nextId_ = 1;
    bool ticking_ = false;
};

}  // namespace engine
