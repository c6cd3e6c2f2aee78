// The fetch back-end against a real server (node's fetch, the same interface as the
// browser's): answers, error statuses, the size cap by Content-Length and while the
// body streams, the total time-out, redirects, request headers, an unreachable port
// and an abort, each with the libcurl back-end's outcome. Prints one line a case and
// "N passed, N failed"; exits 1 when a case failed.
#include <emscripten.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/internal/HttpFetchBackend.h"

namespace {

using engine::HttpFetchBackend;
using engine::HttpRequestSettings;
using engine::HttpResponse;

struct Case {
    std::string name;
    std::string path;  // on the fixture server; a full URL when it has a scheme
    HttpRequestSettings settings;
    std::function<std::string(const HttpResponse&)> check;  // empty when it holds
    bool abortAtOnce = false;
};

int g_left = 0;
int g_passed = 0;
int g_failed = 0;

std::string Expect(bool ok, const std::string& what, const HttpResponse& r) {
    if (ok) return {};
    return what + " (transportOk " + std::to_string(r.transportOk) + ", status " + std::to_string(r.status) +
           ", body \"" + r.body.substr(0, 40) + "\", error \"" + r.error + "\")";
}

void Finish() {
    std::printf("%d passed, %d failed\n", g_passed, g_failed);
    std::fflush(stdout);
    emscripten_force_exit(g_failed ? 1 : 0);
}

}  // namespace

int main() {
    const int port = EM_ASM_INT({ return Module.fixturePort; });
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    HttpRequestSettings small;
    small.maxBytes = 1000;
    small.totalTimeoutMs = 3000;
    HttpRequestSettings quick = small;
    quick.totalTimeoutMs = 300;
    HttpRequestSettings noFollow = small;
    noFollow.followRedirects = false;
    HttpRequestSettings asking = small;
    asking.headers = {"X-Asked: yes", "Cookie: sent-by-the-game"};

    std::vector<Case> cases = {
        {"an answer with its headers", "/ok", small,
         [](const HttpResponse& r) {
             return Expect(r.Succeeded() && r.status == 200 && r.body == "hello" &&
                               r.Header("x-snout-test") == "Value" && r.Header("content-type") == "text/plain",
                           "200 \"hello\" with headers", r);
         }},
        {"an error status is an answer", "/missing", small,
         [](const HttpResponse& r) {
             return Expect(r.transportOk && !r.Succeeded() && r.status == 404 && r.body == "gone", "404", r);
         }},
        {"too large, with a Content-Length", "/declared-big", small,
         [](const HttpResponse& r) {
             return Expect(!r.transportOk && r.body.empty() && r.error == "answer larger than 1000 bytes",
                           "refused as too large", r);
         }},
        {"too large while streaming", "/streamed-big", small,
         [](const HttpResponse& r) {
             return Expect(!r.transportOk && r.body.empty() && r.error == "answer larger than 1000 bytes",
                           "stopped at the cap", r);
         }},
        {"the total time-out", "/slow", quick,
         [](const HttpResponse& r) {
             return Expect(!r.transportOk && r.error == "Operation timed out after 300 milliseconds", "timed out", r);
         }},
        {"a redirect followed", "/redirect", small,
         [](const HttpResponse& r) { return Expect(r.Succeeded() && r.body == "hello", "followed to /ok", r); }},
        {"a redirect not followed", "/redirect", noFollow,
         [](const HttpResponse& r) {
             // Node hands the 302 over where a browser hides it; either way no answer
             // from elsewhere is taken.
             const bool browser = !r.transportOk && r.error == "redirect not followed";
             const bool node = r.transportOk && r.status == 302;
             return Expect(browser || node, "the redirect itself, not /ok", r);
         }},
        {"request headers sent", "/headers", asking,
         [](const HttpResponse& r) {
             return Expect(r.Succeeded() && r.body.rfind("yes|", 0) == 0, "X-Asked arrives", r);
         }},
        {"an unreachable port", "http://127.0.0.1:1/", small,
         [](const HttpResponse& r) {
             return Expect(
                 !r.transportOk && r.status == 0 && r.error.rfind("Could not reach http://127.0.0.1:1/", 0) == 0,
                 "could not reach", r);
         }},
        {"aborted while waiting", "/slow", small,
         [](const HttpResponse& r) {
             return Expect(!r.transportOk && r.error == "aborted: the game is quitting", "aborted", r);
         },
         true},
    };

    static HttpFetchBackend fetch;
    g_left = static_cast<int>(cases.size());
    for (const Case& c : cases) {
        const std::string url = c.path.find("://") == std::string::npos ? base + c.path : c.path;
        const int id = fetch.Start(url, c.settings, [name = c.name, check = c.check, url](HttpResponse r) {
            const std::string failure = r.url != url ? "answer for " + r.url : check(r);
            if (failure.empty()) {
                ++g_passed;
                std::printf("ok   %s\n", name.c_str());
            } else {
                ++g_failed;
                std::printf("FAIL %s: %s\n", name.c_str(), failure.c_str());
            }
            if (--g_left == 0) Finish();
        });
        if (c.abortAtOnce) HttpFetchBackend::Abort(id);
    }
    // The answers come from node's event loop.
    emscripten_exit_with_live_runtime();
    return 0;
}
