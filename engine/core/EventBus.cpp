/*
 * Delivers named events through one channel per name and keeps the last value stored with each.
 * Subscribe appends to a channel and Emit walks it by index. Removal takes two steps: a listener
 * is flagged first and erased only when no emission of that name is running, which the channel's
 * depth counts. Delayed emissions wait in a list of their own until Tick gets a time that reaches
 * theirs, then take the same path as immediate ones.
 */
#include "engine/core/EventBus.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/EventLog.h"

namespace engine {

ListenerId EventBus::Subscribe(const std::string& name, Callback callback, Component* owner) {
    Channel& ch = channels_[name];
    uint64_t id = nextId_++;
    // The last field records whether an owner was given, so a listener whose owner has died can be
    // told from one that never had any.
    ch.listeners.push_back(Listener{id, std::move(callback), Ref<Component>(owner), owner != nullptr});
    return ListenerId{id};
}

void EventBus::Unsubscribe(const std::string& name, ListenerId id) {
    auto it = channels_.find(name);
    if (it == channels_.end()) return;
    for (auto& l : it->second.listeners) {
        if (l.id == id.id) {
            // Only flagged here: the call may come from a callback while Emit is walking this
            // list, and erasing would shift the indexes it uses.
            l.removed = true;
            it->second.anyRemoved = true;
        }
    }
    if (it->second.depth == 0) {
        std::erase_if(it->second.listeners, [](const Listener& l) { return l.removed; });
        it->second.anyRemoved = false;
    }
}

static nlohmann::json ValueJson(const EventValue& v) {
    return std::visit([](auto&& x) { return nlohmann::json(x); }, v);
}

void EventBus::Emit(const std::string& name) {
    // The reference outlives the callbacks' own subscriptions, since an unordered_map keeps its
    // elements in place when it grows.
    Channel& ch = channels_[name];
    if (log_ && log_->Wanted()) {
        // If a name has both a boolean and a group, the boolean is logged. A plain Emit logs
        // whatever was stored last.
        if (ch.hasBool) {
            log_->Write("event", name, nlohmann::json(ch.value));
        } else if (ch.hasGroup) {
            nlohmann::json arr = nlohmann::json::array();
            for (auto& v : ch.group) arr.push_back(ValueJson(v));
            log_->Write("event", name, arr);
        } else {
            log_->Write("event", name);
        }
    }
    ++ch.depth;
    // Listeners added during this emission wait for the next one.
    const size_t n = ch.listeners.size();
    for (size_t i = 0; i < n; ++i) {
        Listener& l = ch.listeners[i];
        if (l.removed) continue;
        if (l.owned && !l.owner.Live()) {
            l.removed = true;
            ch.anyRemoved = true;
            continue;
        }
        l.callback();
    }
    --ch.depth;
    // Only the outermost emission erases. If a listener emits the same name again, depth goes 1,
    // 2, and back to 1, so the inner call leaves the list alone.
    if (ch.depth == 0 && ch.anyRemoved) {
        std::erase_if(ch.listeners, [](const Listener& l) { return l.removed; });
        ch.anyRemoved = false;
    }
}

void EventBus::Emit(const std::string& name, bool value, float delay) {
    if (delay > 0) {
        Engine* e = Engine::CurrentOrNull();
        // The value travels with the queued entry, so GetBool gives the old one until the event
        // fires. At game time 10 a delay of 0.5 is due at 10.5; without an engine the clock counts
        // as 0.
        delayed_.push_back({(e ? e->GameTime() : 0.0) + delay, name, value});
        return;
    }
    Channel& ch = channels_[name];
    ch.hasBool = true;
    ch.value = value;
    Emit(name);
}

bool EventBus::GetBool(const std::string& name) const {
    auto it = channels_.find(name);
    return it != channels_.end() && it->second.hasBool && it->second.value;
}

void EventBus::SetData(const std::string& name, std::vector<EventValue> values) {
    Channel& ch = channels_[name];
    ch.hasGroup = true;
    ch.group = std::move(values);
}

const std::vector<EventValue>& EventBus::GetData(const std::string& name) const {
    static const std::vector<EventValue> empty;
    auto it = channels_.find(name);
    return it == channels_.end() ? empty : it->second.group;
}

int EventBus::GetDataInt(const std::string& name, size_t index) const {
    const auto& g = GetData(name);
    // An index past the end gives 0. Text goes through atoi, so "12ab" gives 12 and "abc" gives 0;
    // a float loses its fraction, so 2.9 gives 2.
    if (index >= g.size()) return 0;
    return std::visit(
        [](auto&& x) -> int {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::string>) {
                return std::atoi(x.c_str());
            } else {
                return static_cast<int>(x);
            }
        },
        g[index]);
}

size_t EventBus::ListenerCount(const std::string& name) const {
    auto it = channels_.find(name);
    if (it == channels_.end()) return 0;
    size_t n = 0;
    for (auto& l : it->second.listeners)
        if (!l.removed && (!l.owned || l.owner.Live())) ++n;
    return n;
}

void EventBus::Tick(double now) {
    if (delayed_.empty()) return;
    // Due entries leave the queue before any is emitted, because a callback may queue another
    // delayed event and so change delayed_.
    std::vector<Delayed> due;
    std::erase_if(delayed_, [&](const Delayed& d) {
        if (d.when <= now + 1e-9) {
            due.push_back(d);
            return true;
        }
        return false;
    });
    for (auto& d : due) Emit(d.name, d.value, 0.0f);
}

void EventBus::Clear() {
    channels_.clear();
    delayed_.clear();
}

}  // namespace engine
