#pragma once
// Options of one HTTP GET. Time-outs keep a dead server from holding a request for
// ever; the size cap keeps a hostile answer from filling memory.
#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

struct HttpRequestSettings {
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 15000;
    size_t maxBytes = 8u * 1024u * 1024u;
    bool followRedirects = true;
    std::vector<std::string> headers;  // "Name: value"
    // Set by the HTTP system while the request runs: true ends the transfer at once
    // (the game is quitting). Back-ends that cannot abort may ignore it.
    const std::atomic<bool>* abort = nullptr;
};

inline HttpRequestSettings DefaultHttpRequestSettings() { return {}; }

}  // namespace engine
