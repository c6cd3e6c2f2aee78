#pragma once
// The null back-end: every request fails with a clear reason and no traffic.
#include "engine/platform/HttpBackend.h"

namespace engine {

class HttpNullBackend : public HttpBackend {
public:
    HttpResponse Perform(const std::string& url, const HttpRequestSettings&) override {
        HttpResponse r;
        r.url = url;
        r.error = "no HTTP back-end installed";
        return r;
    }
    std::string Describe() const override { return "null"; }
};

}  // namespace engine
