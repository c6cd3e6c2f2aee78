#pragma once
// The page's back-end: the browser's fetch, with the limits of the libcurl back-end
// (http and https only, the total time-out, the size cap, redirects as asked, no
// cookies, no cache). A fetch answers later, from the browser's event loop; the page's
// HttpSystem starts it and hands the answer over at the next frame.
#include <functional>

#include "engine/platform/HttpBackend.h"

namespace engine {

class HttpFetchBackend : public HttpBackend {
public:
    using Done = std::function<void(HttpResponse)>;
    // Starts the request; `done` runs once, on the main thread: from the browser's
    // event loop, or at once for a URL refused before any traffic. Returns an id for
    // Abort.
    int Start(const std::string& url, const HttpRequestSettings& settings, Done done);
    // Ends the request: `done` hears "aborted". Unknown ids are ignored.
    static void Abort(int id);
    // A page cannot wait for the network: refuses, naming Start.
    HttpResponse Perform(const std::string& url, const HttpRequestSettings& settings) override;
    std::string Describe() const override { return "fetch"; }
};

}  // namespace engine
