#pragma once
// The push-messaging stand-in. Listeners subscribe to registration tokens and to
// received messages; the token and the messages come from the settings ("messaging" in
// the service settings file) or from Deliver* (the driver's "push" step, tests). Every
// delivery runs inside a later frame on the main thread. A delivery with no listener of
// its kind waits for the first one, as a real service holds what came before the app
// listened. Tokens are never written anywhere.
#include <functional>
#include <string>
#include <vector>

#include "sdk/messaging/MessagingSettings.h"
#include "sdk/messaging/PushMessage.h"

namespace sdk {

class MessagingService {
public:
    using TokenListener = std::function<void(const std::string& token)>;
    using MessageListener = std::function<void(const PushMessage& message)>;

    static MessagingService& Instance();
    static MessagingService* Existing();
    static void ResetInstance();
    MessagingService(const MessagingService&) = delete;
    MessagingService& operator=(const MessagingService&) = delete;

    void Configure(MessagingSettings settings) { settings_ = std::move(settings); }
    const MessagingSettings& Settings() const { return settings_; }

    // Ids for RemoveListener.
    int AddTokenReceivedListener(TokenListener fn);
    int AddMessageReceivedListener(MessageListener fn);
    void RemoveListener(int id);
    size_t ListenerCount() const { return tokenListeners_.size() + messageListeners_.size(); }

    void DeliverToken(const std::string& token, double afterSeconds = 0);
    void DeliverMessage(const PushMessage& message, double afterSeconds = 0);

    // Engine hook: deliveries whose time has come.
    void Tick();

private:
    MessagingService() = default;
    struct Due {
        double at;
        bool isToken;
        std::string token;
        PushMessage message;
    };
    void Queue(Due d);

    MessagingSettings settings_ = DefaultMessagingSettings();
    std::vector<std::pair<int, TokenListener>> tokenListeners_;
    std::vector<std::pair<int, MessageListener>> messageListeners_;
    std::vector<Due> due_;
    int nextId_ = 1;
    bool tokenSent_ = false, messagesScheduled_ = false;
};

}  // namespace sdk
