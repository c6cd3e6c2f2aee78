#pragma once
// What the push-messaging stand-in delivers by itself: the device's registration token
// once someone listens for it, and messages at set times after the first subscription.
#include <string>
#include <vector>

#include "sdk/messaging/PushMessage.h"

namespace sdk {

struct MessagingSettings {
    // Empty: no token is delivered (a device that never registers).
    std::string token;
    // Real seconds from a token subscription to its token.
    double tokenLatencySeconds = 0.5;
    struct Scheduled {
        double afterSeconds = 0;  // from the first message subscription
        PushMessage message;
    };
    std::vector<Scheduled> messages;
};

inline MessagingSettings DefaultMessagingSettings() { return {}; }

}  // namespace sdk
