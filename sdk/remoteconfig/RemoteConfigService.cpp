/*
 * Fetches key/value pairs over HTTP and serves them in two stages. FetchAsync answers at once from
 * the cache, throttle or URL checks, or sends a request whose reply goes to OnAnswer; that fills
 * the fetched map, and ActivateAsync copies it to the active map that GetValue reads. Each fetch
 * takes a number, and an outcome is written to the shared status only if its number is still the
 * newest. The status is updated before the task finishes, because continuations run inside Finish
 * and may read it.
 */
#include "sdk/remoteconfig/RemoteConfigService.h"

#include <cerrno>
#include <cstdlib>

#include "engine/core/ProcessState.h"
#include "engine/platform/HttpClient.h"

namespace sdk {

namespace {
std::unique_ptr<RemoteConfigService>& RemoteConfigSlot() {
    static std::unique_ptr<RemoteConfigService> service;
    return service;
}

// Retry-After in seconds; HTTP dates are not worth trusting from a config server.
double RetryAfterSeconds(const std::string& text, double fallback) {
    if (text.empty()) return fallback;
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // The whole text must be a number from 0 to 604800 (seven days). "120" gives 120; a date or
    // "700000" gives the fallback.
    if (errno != 0 || end == text.c_str() || *end != '\0' || v < 0 || v > 86400.0 * 7) return fallback;
    return v;
}
}  // namespace

RemoteConfigService& RemoteConfigService::Instance() {
    if (!RemoteConfigSlot()) RemoteConfigSlot().reset(new RemoteConfigService());
    return *RemoteConfigSlot();
}

void RemoteConfigService::ResetInstance() { RemoteConfigSlot().reset(); }

void RemoteConfigService::Fail(const std::shared_ptr<FetchTask>& task, uint64_t call, FetchFailureReason reason,
                               std::string why) {
    // Only the newest call speaks for the service's state.
    if (call == calls_) {
        // If call 1 fails after call 2 has started, calls_ is 2: task 1 still faults, but the
        // status stays with call 2.
        info_.lastFetchStatus = LastFetchStatus::Failure;
        info_.lastFetchFailureReason = reason;
        info_.lastError = why;
    }
    task->Finish(TaskState::Faulted, std::move(why));
}

std::shared_ptr<FetchTask> RemoteConfigService::FetchAsync(double cacheExpirationSeconds) {
    auto task = std::make_shared<FetchTask>();
    const uint64_t call = ++calls_;
    const auto now = Now();
    info_.lastFetchStatus = LastFetchStatus::Pending;
    // Checked before throttling, so young enough values complete the task even while requests are
    // refused. With an expiration of 3600 and a success 600 seconds ago, no request is sent.
    if (haveFetched_ && cacheExpirationSeconds > 0 &&
        now - lastSuccess_ < std::chrono::duration<double>(cacheExpirationSeconds)) {
        info_.lastFetchStatus = LastFetchStatus::Success;
        task->Finish(TaskState::Completed);
        return task;
    }
    // Refusing does not extend the end time; the first fetch at or after it goes through.
    if (now < info_.throttledEndTime) {
        Fail(task, call, FetchFailureReason::Throttled, "throttled until " + FormatTime(info_.throttledEndTime));
        return task;
    }
    if (settings_.url.empty()) {
        Fail(task, call, FetchFailureReason::Error, "no remote-config URL set");
        return task;
    }
    engine::HttpRequestSettings http = engine::DefaultHttpRequestSettings();
    http.connectTimeoutMs = settings_.connectTimeoutMs;
    http.totalTimeoutMs = settings_.totalTimeoutMs;
    http.maxBytes = settings_.maxBytes;
    http.headers.push_back("Accept: application/json");
    engine::Http::Get(settings_.url, http,
                      [this, alive = std::weak_ptr<int>(alive_), task, call](const engine::HttpResponse& r) {
                          // The weak pointer expires with the service, so it must be tested before
                          // `this` is used. The task is held by the callback itself and can still
                          // be ended.
                          if (alive.expired()) {
                              task->Finish(TaskState::Canceled, "the service was shut down");
                              return;
                          }
                          OnAnswer(task, call, r);
                      });
    return task;
}

void RemoteConfigService::OnAnswer(const std::shared_ptr<FetchTask>& task, uint64_t call,
                                   const engine::HttpResponse& r) {
    if (!r.transportOk) {
        Fail(task, call, FetchFailureReason::Error, r.error);
        return;
    }
    if (r.status == 429 || r.status == 503) {
        double wait = RetryAfterSeconds(r.Header("retry-after"), settings_.defaultThrottleSeconds);
        // Seconds held as a double do not convert implicitly to the clock's ticks, hence the cast.
        info_.throttledEndTime =
            Now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(wait));
        Fail(task, call, FetchFailureReason::Throttled, "HTTP " + std::to_string(r.status));
        return;
    }
    if (!r.Succeeded()) {
        Fail(task, call, FetchFailureReason::Error, "HTTP " + std::to_string(r.status));
        return;
    }
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next test
    // catches.
    auto doc = nlohmann::json::parse(r.body, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Fail(task, call, FetchFailureReason::Invalid,
             doc.is_discarded() ? "the answer is not JSON" : "the answer is not a JSON object of key/value pairs");
        return;
    }
    // The new answer replaces the old one whole: a key the server dropped disappears at the next
    // activation, while the active values stay as they are until then.
    fetched_.clear();
    for (auto it = doc.begin(); it != doc.end(); ++it) fetched_[it.key()] = it.value();
    haveFetched_ = true;
    fetchedActivated_ = false;
    lastSuccess_ = Now();
    if (call == calls_) {
        info_.lastFetchStatus = LastFetchStatus::Success;
        info_.fetchTime = lastSuccess_;
        info_.lastError.clear();
    }
    task->Finish(TaskState::Completed);
}

std::shared_ptr<FetchTask> RemoteConfigService::ActivateAsync() {
    auto task = std::make_shared<FetchTask>();
    // True once per fetched answer: a second activation without a new fetch finds the flag set and
    // reports no change.
    lastActivateChanged_ = haveFetched_ && !fetchedActivated_;
    if (lastActivateChanged_) {
        active_ = fetched_;
        fetchedActivated_ = true;
    }
    task->Finish(TaskState::Completed);
    return task;
}

ConfigValue RemoteConfigService::GetValue(const std::string& key) const {
    auto it = active_.find(key);
    // A missing key gives an unknown value; a key whose value is JSON null is found and gives a
    // known one.
    if (it == active_.end()) return {};
    return ConfigValue(it->second);
}

}  // namespace sdk

namespace {
// Nothing reads this constant; its initializer exists to hand the reset function to ProcessState.
[[maybe_unused]] const bool kRemoteConfigOwned =
    engine::ProcessState::Own("remote-config stand-in", [] { sdk::RemoteConfigService::ResetInstance(); });
}  // namespace
