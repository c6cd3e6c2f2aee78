#pragma once
// The real back-end, on libcurl: http and https only, bounded redirects, time-outs
// and a size cap from the request settings.
#include "engine/platform/HttpBackend.h"

namespace engine {

class HttpCurlBackend : public HttpBackend {
public:
    HttpCurlBackend();
    HttpResponse Perform(const std::string& url, const HttpRequestSettings& settings) override;
    std::string Describe() const override { return "curl"; }
};

}  // namespace engine
