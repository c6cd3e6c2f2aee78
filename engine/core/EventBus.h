#pragma once
// Named game events, delivered synchronously in subscription order. Each name also
// keeps the data stored with it last: a boolean, or a group of values.
// Nested emissions run to completion before the outer one goes on. A listener owned
// by a component is skipped (and pruned) once that component is destroyed or waiting
// for destruction; a merely inactive owner is still called.
#include <deque>
#include <functional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
class EventLog;

using EventValue = std::variant<bool, int, float, std::string>;

struct ListenerId {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

class EventBus {
public:
    using Callback = std::function<void()>;

    // `owner` ties the listener's life to a component; null for listeners that
    // unsubscribe themselves.
    ListenerId Subscribe(const std::string& name, Callback callback, Component* owner = nullptr);
    void Unsubscribe(const std::string& name, ListenerId id);

    void Emit(const std::string& name);
    // Stores the value, then emits. A positive delay defers the emission by game time.
    void Emit(const std::string& name, bool value, float delay = 0.0f);

    bool GetBool(const std::string& name) const;
    void SetData(const std::string& name, std::vector<EventValue> values);
    const std::vector<EventValue>& GetData(const std::string& name) const;
    int GetDataInt(const std::string& name, size_t index) const;

    size_t ListenerCount(const std::string& name) const;
    // Engine hook: delayed emissions whose time has come.
    void Tick(double now);
    void Clear();
    void SetLog(EventLog* log) { log_ = log; }

private:
    struct Listener {
        uint64_t id;
        Callback callback;
        Ref<Component> owner;
        bool owned;
        bool removed = false;
    };
    struct Channel {
        // A deque keeps listeners in place while nested emissions subscribe more.
        std::deque<Listener> listeners;
        bool anyRemoved = false;
        bool hasBool = false;
        bool value = false;
        bool hasGroup = false;
        std::vector<EventValue> group;
        int depth = 0;  // emissions of this name in progress
    };
    std::unordered_map<std::string, Channel> channels_;
    struct Delayed {
        double when;
        std::string name;
        bool value;
    };
    std::vector<Delayed> delayed_;
    uint64_t nextId_ = 1;
    EventLog* log_ = nullptr;
};

}  // namespace engine
