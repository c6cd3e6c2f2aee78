// The page's fetch answers as the libcurl back-end does: same success, same failures,
// same messages, the size cap held whatever the page reported.
#include <gtest/gtest.h>

#include "engine/platform/internal/FetchOutcome.h"

namespace engine {
namespace {

using Kind = FetchOutcome::Kind;

// The defaults keep cases short: Outcome(Kind::Failed) has status 0, no headers, no body and no
// message.
FetchOutcome Outcome(Kind kind, long status = 0, std::string headers = {}, std::string body = {},
                     std::string message = {}) {
    FetchOutcome o;
    o.kind = kind;
    o.status = status;
    o.headers = std::move(headers);
    o.body = std::move(body);
    o.message = std::move(message);
    return o;
}

TEST(FetchOutcome, MapsEachOutcomeAsTheCurlBackendDoes) {
    HttpRequestSettings settings;
    // Ten bytes put the limit between two short bodies: "0123456789" is accepted, and the same
    // text with an x added is refused.
    settings.maxBytes = 10;
    // Comes back in the time-out message, which must quote the configured limit of 1500
    // milliseconds.
    settings.totalTimeoutMs = 1500;
    const std::string url = "https://example.invalid/config.json";
    struct Case {
        const char* what;
        FetchOutcome outcome;
        bool transportOk;
        bool succeeded;
        long status;
        std::string body;
        std::string error;
    };
    // Transport and success are judged apart: a 404 has transportOk true and its body kept, but
    // Succeeded() false. An answer past the cap keeps its status 200 but loses its body, so no
    // cut-off text can pass for the whole answer. The message from the page is appended only if
    // there is one, which is why the last case ends at the URL without a colon.
    const Case cases[] = {
        {"answered", Outcome(Kind::Answered, 200, "", "{\"a\":1}"), true, true, 200, "{\"a\":1}", ""},
        {"an error status is still an answer", Outcome(Kind::Answered, 404, "", "gone"), true, false, 404, "gone", ""},
        {"body at the cap", Outcome(Kind::Answered, 200, "", "0123456789"), true, true, 200, "0123456789", ""},
        {"body past the cap, even when the page read it all", Outcome(Kind::Answered, 200, "", "0123456789x"), false,
         false, 200, "", "answer larger than 10 bytes"},
        {"too large", Outcome(Kind::TooLarge, 200), false, false, 200, "", "answer larger than 10 bytes"},
        {"timed out", Outcome(Kind::TimedOut), false, false, 0, "", "Operation timed out after 1500 milliseconds"},
        {"aborted", Outcome(Kind::Aborted), false, false, 0, "", "aborted: the game is quitting"},
        {"redirect not followed", Outcome(Kind::Redirect), false, false, 0, "", "redirect not followed"},
        {"failed", Outcome(Kind::Failed, 0, "", "", "Failed to fetch"), false, false, 0, "",
         "Could not reach " + url + ": Failed to fetch"},
        {"failed without a reason", Outcome(Kind::Failed), false, false, 0, "", "Could not reach " + url},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HttpResponse r = ResponseFromFetch(url, c.outcome, settings);
        EXPECT_EQ(r.url, url);
        EXPECT_EQ(r.transportOk, c.transportOk);
        EXPECT_EQ(r.Succeeded(), c.succeeded);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.body, c.body);
        EXPECT_EQ(r.error, c.error);
    }
}

TEST(FetchOutcome, HeadersAreLowerCaseTrimmedAndMalformedLinesSkipped) {
    HttpResponse r = ResponseFromFetch(
        "http://127.0.0.1/x",
        Outcome(Kind::Answered, 200, "Content-Type:  application/json \nno colon here\n: empty name\nETag: \"v2\"\n"),
        HttpRequestSettings{});
    // The name is found in lower case, and the two spaces before the value and the one after it
    // are gone.
    EXPECT_EQ(r.Header("content-type"), "application/json");
    // The quotes belong to the ETag value and must survive the trimming.
    EXPECT_EQ(r.Header("etag"), "\"v2\"");
    // Four lines went in; the one without a colon and the one with an empty name must leave no
    // entry behind.
    EXPECT_EQ(r.headers.size(), 2u);
}

TEST(FetchOutcome, RefusesWhatCurlRefusesBeforeAnyTraffic) {
    // Besides other schemes, the empty string and a URL with a single slash after the scheme are
    // refused.
    for (const char* url : {"ftp://example.invalid/a", "file:///etc/passwd", "javascript:alert(1)", "", "HTTP:/x"}) {
        SCOPED_TRACE(url);
        // CheckFetchUrl returns the reason for a refusal, so an empty string means the URL may be
        // fetched.
        EXPECT_FALSE(CheckFetchUrl(url).empty());
        // Even an answer the page somehow got is not passed on for such a URL.
        HttpResponse r = ResponseFromFetch(url, Outcome(Kind::Answered, 200, "", "body"), HttpRequestSettings{});
        EXPECT_FALSE(r.transportOk);
        // The URL is quoted as it came, so the empty one gives a message ending in "".
        EXPECT_EQ(r.error, "not an http or https URL: \"" + std::string(url) + "\"");
    }
    // An explicit port and a bare root path are accepted, for plain http as well.
    EXPECT_TRUE(CheckFetchUrl("http://127.0.0.1:8026/").empty());
    EXPECT_TRUE(CheckFetchUrl("https://example.invalid/").empty());
}

}  // namespace
}  // namespace engine
