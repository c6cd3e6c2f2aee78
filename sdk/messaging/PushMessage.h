#pragma once
// A received push message: who sent it (a sender id or a topic) and its data.
#include <map>
#include <string>

namespace sdk {

struct PushMessage {
    std::string from;
    std::string messageId;
    std::map<std::string, std::string> data;
};

}  // namespace sdk
