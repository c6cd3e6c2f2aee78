#pragma once
namespace sdk {

// Adds the driver step that plays the push-messaging service:
//   {"push": "token", "token": "TEXT"}
//   {"push": "message", "from": "SENDER", "messageId": "ID", "data": {"key": "text"}}
// Each hands its delivery to the stand-in and runs one frame, in which the listeners
// hear it (a delivery nobody listens for yet waits for its first listener).
void InstallMessagingSteps();

}  // namespace sdk
