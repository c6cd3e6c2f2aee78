#pragma once
// A multicast list of parameterless callbacks, handed to an operation to run when it
// finishes, or authored in prefabs as (target object, component type, operation,
// optional argument). An empty list does nothing.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class GameObject;

struct AuthoredCall {
    Ref<GameObject> target;
    std::string component;  // registered type name
    std::string method;     // registered operation
    MethodArg arg;
};

class CallbackList {
public:
    CallbackList() = default;
    CallbackList(std::function<void()> fn) { Add(std::move(fn)); }  // NOLINT: convenience

    void Add(std::function<void()> fn);
    void Add(AuthoredCall call);
    void Clear();
    bool Empty() const { return entries_.empty(); }
    size_t Count() const { return entries_.size(); }
    const std::vector<AuthoredCall>& Authored() const { return authored_; }

    // Runs every entry in order. Authored calls whose target is gone, or whose
    // component or operation cannot be found, are skipped with a log line.
    void Invoke() const;

private:
    struct Entry {
        std::function<void()> fn;
        int authored = -1;
    };
    std::vector<Entry> entries_;
    std::vector<AuthoredCall> authored_;
};

// Runs a possibly absent list.
inline void InvokeIfAny(const CallbackList* list) {
    if (list) list->Invoke();
}

}  // namespace engine
