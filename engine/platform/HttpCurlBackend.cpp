/*
 * Performs one HTTP or HTTPS GET with libcurl and turns the outcome into an HttpResponse. Perform
 * sets up a handle and drives it in a loop that can be interrupted; meanwhile curl calls OnBody
 * and OnHeader, which fill the response through a Transfer on Perform's stack. A failed transfer
 * ends with an error text and an empty body. The HTTP status is kept apart from that, so a 404
 * that arrives whole still has transportOk set.
 */
#include "engine/platform/internal/HttpCurlBackend.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

#include "engine/platform/internal/PlatformDefaults.h"

namespace engine {

namespace {
struct Transfer {
    HttpResponse* response;
    size_t maxBytes;
    bool tooLarge = false;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    // Checked before appending, so the body never passes the limit: with maxBytes 1000 and 900
    // held, a chunk of 100 fits and one of 101 stops the transfer.
    if (t->response->body.size() + n > t->maxBytes) {
        t->tooLarge = true;
        return 0;  // aborts the transfer
    }
    t->response->body.append(data, n);
    return n;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    std::string line(data, n);
    // Only the first colon splits the line, so a value such as a URL keeps its own.
    auto colon = line.find(':');
    if (colon == std::string::npos) {
        // A new status line (after a redirect) starts a new header set.
        if (line.rfind("HTTP/", 0) == 0) t->response->headers.clear();
        return n;
    }
    std::string name = line.substr(0, colon);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    std::string value = line.substr(colon + 1);
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    value.erase(value.begin(), std::find_if(value.begin(), value.end(), notSpace));
    // base() points just past the last non-space character, so this also cuts the line ending curl
    // passes along: " text/html\r\n" ends up as "text/html".
    value.erase(std::find_if(value.rbegin(), value.rend(), notSpace).base(), value.end());
    t->response->headers[name] = value;
    return n;
}
}  // namespace

std::shared_ptr<HttpBackend> MakeDefaultHttpBackend() { return std::make_shared<HttpCurlBackend>(); }

HttpCurlBackend::HttpCurlBackend() {
    static std::once_flag once;
    // curl's global set-up must come before any handle; call_once makes back-ends built at the
    // same time wait for it.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpResponse HttpCurlBackend::Perform(const std::string& url, const HttpRequestSettings& settings) {
    HttpResponse response;
    response.url = url;
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        response.error = "not an http or https URL: \"" + url + "\"";
        return response;
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.error = "curl could not start a request";
        return response;
    }
    Transfer transfer{&response, settings.maxBytes};
    char errorText[CURL_ERROR_SIZE] = {0};
    curl_slist* headers = nullptr;
    for (const auto& h : settings.headers) headers = curl_slist_append(headers, h.c_str());

    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // Keeps curl from using signals for its time-outs, which does not mix with running on worker
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, settings.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, settings.totalTimeoutMs);
    // Ends the transfer early when the server announces too large a size; OnBody covers answers
    // that announce none or grow when unpacked.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings.maxBytes));
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are restricted too, as the check of the URL's start above sees only the first
    // address.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, settings.followRedirects ? 1L : 0L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);

    // The multi interface, so a quitting game need not wait for the time-outs.
    CURLcode code = CURLE_OK;
    bool aborted = false;
    CURLM* multi = curl_multi_init();
    if (!multi) {
        code = CURLE_OUT_OF_MEMORY;
    } else {
        curl_multi_add_handle(multi, curl);
        int running = 1;
        while (running) {
            if (curl_multi_perform(multi, &running) != CURLM_OK) {
                code = CURLE_FAILED_INIT;
                break;
            }
            if (!running) break;
            if (settings.abort && settings.abort->load()) {
                aborted = true;
                break;
            }
            // Sleeps until a socket has work, but 50 ms at most, so a raised abort flag is noticed
            // soon even on a silent connection.
            curl_multi_poll(multi, nullptr, 0, 50, nullptr);
        }
        int queued = 0;
        // The transfer's own result comes only as a message, and removing the handle would discard
        // it, so it is read first.
        while (CURLMsg* m = curl_multi_info_read(multi, &queued))
            if (m->msg == CURLMSG_DONE) code = m->data.result;
        curl_multi_remove_handle(multi, curl);
        curl_multi_cleanup(multi);
    }
    // An interrupted transfer leaves no finished message, so code would still say CURLE_OK here.
    if (aborted) code = CURLE_ABORTED_BY_CALLBACK;
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    // Stays 0 when no response line arrived, for example after a failed connection.
    response.status = status;
    if (code == CURLE_OK) {
        response.transportOk = true;
    } else {
        response.body.clear();
        if (aborted)
            response.error = "aborted: the game is quitting";
        else if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
            response.error = "answer larger than " + std::to_string(settings.maxBytes) + " bytes";
        else
            response.error = errorText[0] ? std::string(errorText) : std::string(curl_easy_strerror(code));
    }
    // curl uses the list without copying it, so it is freed only once the transfer is over.
    if (headers) curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return response;
}

}  // namespace engine
