#pragma once
// HTTP GET for the game and its services. Answers arrive on the main thread:
//
//   auto op = Http::Get(url, DefaultHttpRequestSettings(), [](const HttpResponse& r) {...});
//   co_await WaitAsync(op);   // or poll op->IsDone()
//
// With the network reported unreachable (Connectivity) a request fails at once with
// that reason and sends nothing.
#include <memory>
#include <string>

#include "engine/platform/HttpBackend.h"
#include "engine/platform/HttpOperation.h"
#include "engine/platform/HttpRequestSettings.h"

namespace engine {

class Http {
public:
    static std::shared_ptr<HttpOperation> Get(const std::string& url,
                                              const HttpRequestSettings& settings = DefaultHttpRequestSettings(),
                                              HttpOperation::Callback callback = {});
    // Installs a back-end (null: the curl one). Requests in flight keep theirs.
    static void Use(std::shared_ptr<HttpBackend> backend);
    static std::shared_ptr<HttpBackend> Backend();
};

}  // namespace engine
