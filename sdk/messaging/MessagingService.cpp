/*
 * Plays the part of a push service: it hands a device token and messages to listeners at set
 * times. The first listener of each kind schedules what the settings hold for it, and DeliverToken
 * and DeliverMessage can add more. Everything passes through due_, and an engine system calls Tick
 * each frame to deliver what is due. Times are real seconds since startup.
 */
#include "sdk/messaging/MessagingService.h"

#include <algorithm>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"

namespace sdk {

namespace {
std::unique_ptr<MessagingService>& MessagingSlot() {
    static std::unique_ptr<MessagingService> service;
    return service;
}

class MessagingSystem : public engine::EngineSystem {
public:
    void PreUpdate() override {
        if (MessagingService* s = MessagingService::Existing()) s->Tick();
    }
};
}  // namespace

MessagingService& MessagingService::Instance() {
    if (!MessagingSlot()) MessagingSlot().reset(new MessagingService());
    return *MessagingSlot();
}

MessagingService* MessagingService::Existing() { return MessagingSlot().get(); }

void MessagingService::ResetInstance() { MessagingSlot().reset(); }

int MessagingService::AddTokenReceivedListener(TokenListener fn) {
    const int id = nextId_++;
    tokenListeners_.emplace_back(id, std::move(fn));
    // The device's token goes to whoever listens first.
    if (!tokenSent_ && !settings_.token.empty()) {
        // Set only when there is a token to send. If the settings hold none yet, a later listener
        // can still set off the delivery.
        tokenSent_ = true;
        DeliverToken(settings_.token, settings_.tokenLatencySeconds);
    }
    return id;
}

int MessagingService::AddMessageReceivedListener(MessageListener fn) {
    const int id = nextId_++;
    messageListeners_.emplace_back(id, std::move(fn));
    if (!messagesScheduled_) {
        // Delays count from this first subscription: a message with afterSeconds 2 and a listener
        // added at 10 s is due at 12 s. Later listeners do not schedule the messages again.
        messagesScheduled_ = true;
        for (const auto& m : settings_.messages) DeliverMessage(m.message, m.afterSeconds);
    }
    return id;
}

// Both kinds draw ids from one counter, so an id matches at most one listener and the caller need
// not say which kind it was. An unknown id does nothing.
void MessagingService::RemoveListener(int id) {
    std::erase_if(tokenListeners_, [id](const auto& l) { return l.first == id; });
    std::erase_if(messageListeners_, [id](const auto& l) { return l.first == id; });
}

void MessagingService::DeliverToken(const std::string& token, double afterSeconds) {
    Queue({engine::Time::RealtimeSinceStartup() + std::max(0.0, afterSeconds), true, token, {}});
}

void MessagingService::DeliverMessage(const PushMessage& message, double afterSeconds) {
    Queue({engine::Time::RealtimeSinceStartup() + std::max(0.0, afterSeconds), false, {}, message});
}

void MessagingService::Queue(Due d) {
    // Without an engine the entry is still queued; a later Queue call made with one adds the
    // system that delivers it.
    if (engine::Engine* e = engine::Engine::CurrentOrNull())
        if (!e->GetSystem<MessagingSystem>()) e->AddSystem<MessagingSystem>();
    due_.push_back(std::move(d));
}

void MessagingService::Tick() {
    if (due_.empty()) return;
    const double now = engine::Time::RealtimeSinceStartup();
    std::vector<Due> ready;
    for (auto it = due_.begin(); it != due_.end();) {
        // Held until a listener of its kind exists.
        const bool heard = it->isToken ? !tokenListeners_.empty() : !messageListeners_.empty();
        // A due entry does not expire: a message due at 12 s with no listener until 20 s goes out
        // in the first Tick after that.
        if (it->at <= now && heard) {
            ready.push_back(std::move(*it));
            it = due_.erase(it);
        } else {
            ++it;
        }
    }
    // The copy is made afresh for each entry. A listener removed during a call may still get the
    // current entry but not the next one.
    for (const Due& d : ready) {
        // Copies: a listener may subscribe or leave while it is called.
        if (d.isToken) {
            auto listeners = tokenListeners_;
            for (auto& [id, fn] : listeners) fn(d.token);
        } else {
            auto listeners = messageListeners_;
            for (auto& [id, fn] : listeners) fn(d.message);
        }
    }
}

}  // namespace sdk

namespace {
// Registers the reset with ProcessState, which drops listeners and queued entries along with the
// service.
[[maybe_unused]] const bool kMessagingOwned =
    engine::ProcessState::Own("messaging stand-in", [] { sdk::MessagingService::ResetInstance(); });
}  // namespace
