#pragma once
// Where the remote values come from and how long a fetch may take.
#include <cstddef>
#include <string>

namespace sdk {

struct RemoteConfigSettings {
    std::string url;  // a JSON object of key/value pairs; empty: every fetch fails (Error)
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 10000;
    size_t maxBytes = 1024 * 1024;
    // When the server throttles without saying for how long.
    double defaultThrottleSeconds = 60;
};

inline RemoteConfigSettings DefaultRemoteConfigSettings() { return {}; }

}  // namespace sdk
