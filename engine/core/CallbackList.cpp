/*
 * Keeps plain functions and authored calls in one ordered list: an entry holds either a function
 * or an index into authored_, so both kinds run in the order they were added. Invoke resolves each
 * authored call by name at that moment, through its target, the type registry and the target's
 * components.
 */
#include "engine/core/CallbackList.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace engine {

void CallbackList::Add(std::function<void()> fn) {
    if (fn) entries_.push_back(Entry{std::move(fn), -1});
}

void CallbackList::Add(AuthoredCall call) {
    // The index is the size before the push below: 0 for the first authored call, 1 for the
    // second, whatever plain functions lie between.
    entries_.push_back(Entry{{}, static_cast<int>(authored_.size())});
    authored_.push_back(std::move(call));
}

void CallbackList::Clear() {
    entries_.clear();
    authored_.clear();
}

static void RunAuthored(const AuthoredCall& call) {
    GameObject* target = call.target.Live();
    if (!target) {
        Debug::LogWarning("callback " + call.component + "." + call.method + ": its target object is gone");
        return;
    }
    const TypeInfo* type = TypeRegistry::Find(call.component);
    if (!type) {
        Debug::LogError("callback on " + target->Name() + ": unknown component type " + call.component);
        return;
    }
    for (auto& c : target->Components()) {
        // The first live match takes the call; further components of that type are not called.
        if (c->IsDestroying() || !type->isInstance(*c)) continue;
        TypeRegistry::Call(*c, call.method, call.arg);
        return;
    }
    Debug::LogError("callback on " + target->Name() + ": it has no " + call.component);
}

void CallbackList::Invoke() const {
    // A copy: a callback may change the list it was called from.
    std::vector<Entry> entries = entries_;
    // Copied along with the entries, whose indices point into it.
    std::vector<AuthoredCall> authored = authored_;
    for (auto& e : entries) {
        if (e.authored >= 0)
            RunAuthored(authored[static_cast<size_t>(e.authored)]);
        else if (e.fn)
            e.fn();
    }
}

}  // namespace engine
