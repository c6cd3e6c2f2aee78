#pragma once
// What one of the browser's fetches ended with, and the HttpResponse the game sees for
// it: the same outcomes and messages as the libcurl back-end, so remote values and
// cross-promotion behave alike on the desktop and in the page.
#include <string>

#include "engine/platform/HttpRequestSettings.h"
#include "engine/platform/HttpResponse.h"

namespace engine {

struct FetchOutcome {
    enum class Kind {
        Answered,  // headers and the whole body arrived
        Failed,    // no answer: offline, refused, a name that does not resolve, CORS
        TimedOut,  // the total time-out ran out
        TooLarge,  // Content-Length or the body passed settings.maxBytes
        Aborted,   // the game is quitting
        Redirect,  // a redirect the request said not to follow
    };
    Kind kind = Kind::Failed;
    long status = 0;
    // "name: value" lines as the page collected them (the browser joins repeats).
    std::string headers;
    std::string body;
    std::string message;  // the browser's own reason, for Failed
};

// The refusal the curl back-end gives before any traffic; empty when the URL may go.
std::string CheckFetchUrl(const std::string& url);

HttpResponse ResponseFromFetch(const std::string& url, const FetchOutcome& outcome,
                               const HttpRequestSettings& settings);

}  // namespace engine
