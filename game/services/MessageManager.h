#pragma once
// Push messaging: once the analytics services announce themselves ("ServicesInitial")
// it subscribes to registration tokens and received messages. A token is noted without
// being written; a message logs its sender. Nothing else is done with either.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "sdk/messaging/PushMessage.h"

namespace game {

class MessageManager : public engine::Component {
public:
    static void RegisterType();

    // One per run: a later one removes itself.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    bool Subscribed() const { return tokenListener_ != 0; }

private:
    static inline engine::Ref<MessageManager> registered_;
    void Subscribe();
    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const sdk::PushMessage& message);

    int tokenListener_ = 0;
    int messageListener_ = 0;
};

}  // namespace game
