/*
 * Turns the end of a browser fetch into the HttpResponse the game sees. ResponseFromFetch checks
 * the URL first, then goes by the outcome's kind: only a whole answer within the size cap sets
 * transportOk and brings body and headers, while the others carry an error text. The functions
 * keep no state, so the result depends on the arguments alone.
 */
#include "engine/platform/internal/FetchOutcome.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {
std::string Trim(const std::string& s) {
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    auto b = std::find_if(s.begin(), s.end(), notSpace);
    // The reverse search's base() lies one past the last non-space character. For a blank string b
    // is the end and e the beginning, so the test below yields an empty string.
    auto e = std::find_if(s.rbegin(), s.rend(), notSpace).base();
    return b < e ? std::string(b, e) : std::string();
}

void ParseHeaders(const std::string& text, std::map<std::string, std::string>& out) {
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        // After the last line this passes the text's size, which ends the loop.
        start = end + 1;
        auto colon = line.find(':');
        if (colon == std::string::npos || colon == 0) continue;
        std::string name = Trim(line.substr(0, colon));
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        if (!name.empty()) out[name] = Trim(line.substr(colon + 1));
    }
}
}  // namespace

std::string CheckFetchUrl(const std::string& url) {
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0)
        return "not an http or https URL: \"" + url + "\"";
    return {};
}

HttpResponse ResponseFromFetch(const std::string& url, const FetchOutcome& outcome,
                               const HttpRequestSettings& settings) {
    HttpResponse r;
    r.url = url;
    // A refused URL wins over any outcome; HttpFetchBackend::Start relies on this when it passes a
    // default one.
    if (std::string refused = CheckFetchUrl(url); !refused.empty()) {
        r.error = refused;
        return r;
    }
    const std::string tooLarge = "answer larger than " + std::to_string(settings.maxBytes) + " bytes";
    switch (outcome.kind) {
        case FetchOutcome::Kind::Answered:
            // The page stops reading past the cap; this holds even if it did not.
            if (outcome.body.size() > settings.maxBytes) {
                // The status is kept for the caller, but the body and headers are dropped and
                // transportOk is not set.
                r.status = outcome.status;
                r.error = tooLarge;
                return r;
            }
            r.transportOk = true;
            r.status = outcome.status;
            r.body = outcome.body;
            ParseHeaders(outcome.headers, r.headers);
            return r;
        case FetchOutcome::Kind::TooLarge:
            r.status = outcome.status;
            r.error = tooLarge;
            return r;
        case FetchOutcome::Kind::TimedOut:
            r.error = "Operation timed out after " + std::to_string(settings.totalTimeoutMs) + " milliseconds";
            return r;
        case FetchOutcome::Kind::Aborted:
            r.error = "aborted: the game is quitting";
            return r;
        case FetchOutcome::Kind::Redirect:
            // The browser hides where a redirect leads; not following it is no answer.
            r.error = "redirect not followed";
            return r;
        case FetchOutcome::Kind::Failed:
            break;
    }
    r.error = "Could not reach " + url + (outcome.message.empty() ? std::string() : ": " + outcome.message);
    return r;
}

}  // namespace engine
