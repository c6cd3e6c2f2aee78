/*
 * Runs requests through the browser's fetch and matches each late answer to its caller. Start
 * files the callback in a shared table under a new id and hands the request to the page;
 * snout_fetch_finished later takes the entry out by that id, builds the response and runs the
 * callback.
 */
#include "engine/platform/internal/HttpFetchBackend.h"

#include <emscripten.h>

#include <cstdlib>
#include <map>

#include "engine/platform/internal/FetchOutcome.h"
#include "engine/platform/internal/PlatformDefaults.h"
#include "engine/platform/internal/WebPage.h"

namespace engine {

std::shared_ptr<HttpBackend> MakeDefaultHttpBackend() { return std::make_shared<HttpFetchBackend>(); }

namespace {
struct Running {
    std::string url;
    HttpRequestSettings settings;
    HttpFetchBackend::Done done;
};
std::map<int, Running>& Requests() {
    static std::map<int, Running> requests;
    return requests;
}
int g_nextId = 1;
}  // namespace

}  // namespace engine

// The page hands each fetch's end over here (web/library.js).
extern "C" EMSCRIPTEN_KEEPALIVE void snout_fetch_finished(int id, int kind, int status, char* headers, char* body,
                                                          int bodyLength, char* message) {
    using namespace engine;
    FetchOutcome outcome;
    // The page sends the kind as a number, so the order of FetchOutcome::Kind is part of the
    // contract: 0 is Answered, 5 is Redirect. Anything outside that range counts as Failed.
    outcome.kind = kind >= 0 && kind <= 5 ? static_cast<FetchOutcome::Kind>(kind) : FetchOutcome::Kind::Failed;
    outcome.status = status;
    outcome.headers = headers ? headers : "";
    // Copied by length, so a body with zero bytes inside arrives whole.
    if (body && bodyLength > 0) outcome.body.assign(body, static_cast<size_t>(bodyLength));
    outcome.message = message ? message : "";
    // The buffers belong to this function; they are freed before the lookup so that an unknown id
    // does not leak them.
    std::free(headers);
    std::free(body);
    std::free(message);
    auto it = Requests().find(id);
    if (it == Requests().end()) return;
    // Taken out before the callback runs: it may call Start, which changes the table.
    Running running = std::move(it->second);
    Requests().erase(it);
    if (running.done) running.done(ResponseFromFetch(running.url, outcome, running.settings));
}

namespace engine {

int HttpFetchBackend::Start(const std::string& url, const HttpRequestSettings& settings, Done done) {
    const int id = g_nextId++;
    if (!CheckFetchUrl(url).empty()) {
        // Refused before any traffic, with the curl back-end's reason.
        if (done) done(ResponseFromFetch(url, FetchOutcome{}, settings));
        return id;
    }
    std::string headers;
    for (const auto& h : settings.headers) headers += h + "\n";
    // Filed before the page is called, so the entry is there however soon the answer comes.
    Requests()[id] = Running{url, settings, std::move(done)};
    snout_fetch_start(id, url.c_str(), headers.c_str(), static_cast<double>(settings.totalTimeoutMs),
                      static_cast<double>(settings.maxBytes), settings.followRedirects ? 1 : 0);
    return id;
}

// The table entry stays until the page reports the end through snout_fetch_finished.
void HttpFetchBackend::Abort(int id) { snout_fetch_abort(id); }

HttpResponse HttpFetchBackend::Perform(const std::string& url, const HttpRequestSettings&) {
    HttpResponse r;
    r.url = url;
    r.error = "the browser answers later: start the request with HttpFetchBackend::Start";
    return r;
}

}  // namespace engine
