#pragma once
// Performs HTTP GETs. Perform runs on a worker thread and may block up to the
// request's time-outs; implementations keep no state shared between calls.
#include <string>

#include "engine/platform/HttpRequestSettings.h"
#include "engine/platform/HttpResponse.h"

namespace engine {

class HttpBackend {
public:
    virtual ~HttpBackend() = default;
    virtual HttpResponse Perform(const std::string& url, const HttpRequestSettings& settings) = 0;
    virtual std::string Describe() const = 0;
};

}  // namespace engine
