#pragma once
// Performs HTTP GETs. Perform runs on a worker thread and may block up to the
// request's time-outs; implementations keep no state shared between calls. (The page
// has no threads: its fetch back-end answers later, through HttpFetchBackend::Start.)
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
