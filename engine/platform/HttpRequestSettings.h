#pragma once
// Options of one HTTP GET. Time-outs keep a dead server from holding a request for
// ever; the size cap keeps a hostile answer from filling memory.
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
};

inline HttpRequestSettings DefaultHttpRequestSettings() { return {}; }

}  // namespace engine
