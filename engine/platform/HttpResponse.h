#pragma once
// The answer to an HTTP GET. `transportOk` is false when no complete answer arrived
// (no network, refused, timed out, too large); `error` then says why.
#include <map>
#include <string>

namespace engine {

struct HttpResponse {
    std::string url;
    bool transportOk = false;
    long status = 0;  // HTTP status code; 0 without an answer
    std::string body;
    std::map<std::string, std::string> headers;  // names in lower case
    std::string error;

    // A complete answer with a 2xx status.
    bool Succeeded() const { return transportOk && status >= 200 && status < 300; }
    // The header's value, empty when absent; `name` in lower case.
    std::string Header(const std::string& name) const {
        auto it = headers.find(name);
        return it == headers.end() ? std::string() : it->second;
    }
};

}  // namespace engine
