/*
 * Ties one component's life to two listeners on the messaging service. Start only waits for the
 * services event, whose handler registers both listeners and keeps their handles; OnDestroy hands
 * the handles back. The handles double as the subscribed state, zero meaning none, and each step
 * leaves a line in the service log.
 */
#include "game/services/MessageManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/EventVariables.h"
#include "game/core/KeepFirstInstance.h"
#include "game/services/ServiceLog.h"
#include "sdk/messaging/MessagingService.h"

namespace game {

namespace {
constexpr const char* kMessagingName = "MessageManager";
}

void MessageManager::Awake() {
    if (!KeepFirstInstance(*this, registered_)) ServiceLog::Write(kMessagingName, "duplicate_removed");
}

void MessageManager::Start() {
    engine::Engine::Current().Events().Subscribe(
        EventVariables::ServicesInitial, [this] { Subscribe(); }, this);
    ServiceLog::Write(kMessagingName, "waiting");
}

void MessageManager::Subscribe() {
    // The event may arrive more than once; without this test a second arrival would register both
    // listeners again and overwrite the handles needed to remove the first pair.
    if (Subscribed()) return;
    auto& service = sdk::MessagingService::Instance();
    tokenListener_ = service.AddTokenReceivedListener([this](const std::string& t) { OnTokenReceived(t); });
    messageListener_ = service.AddMessageReceivedListener([this](const sdk::PushMessage& m) { OnMessageReceived(m); });
    ServiceLog::Write(kMessagingName, "subscribed");
}

void MessageManager::OnDestroy() {
    if (!Subscribed()) return;
    // The listeners capture this, so they must go before the component does. With no service left
    // there is nothing to remove, and the handles are cleared either way.
    if (sdk::MessagingService* service = sdk::MessagingService::Existing()) {
        service->RemoveListener(tokenListener_);
        service->RemoveListener(messageListener_);
    }
    tokenListener_ = messageListener_ = 0;
}

void MessageManager::OnTokenReceived(const std::string&) {
    // The token identifies the device to the senders; it stays out of every log.
    engine::Debug::Log("Received a registration token");
    ServiceLog::Write(kMessagingName, "token_received");
}

void MessageManager::OnMessageReceived(const sdk::PushMessage& message) {
    engine::Debug::Log("Received a new message from: " + message.from);
    ServiceLog::Write(kMessagingName, "message_received", {{"from", message.from}});
}

void MessageManager::RegisterType() {
    engine::TypeRegistry::Register<MessageManager>("MessageManager").Base<engine::Component>();
}

}  // namespace game
