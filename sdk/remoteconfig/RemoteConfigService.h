#pragma once
// The remote-configuration stand-in: fetches a JSON object of key/value pairs over
// HTTP from the URL in the settings, keeps the fetched values until they are
// activated, and answers by key from the active ones.
//
//   auto task = RemoteConfigService::Instance().FetchAsync(0);
//   task->ContinueWithOnMainThread([](const FetchTask& t) { ... Info() ... });
//
// A fetch ends Completed with status Success; or Faulted with status Failure and a
// reason: Throttled (HTTP 429/503; no new request before the end time), Invalid (the
// answer is not a JSON object), Error (no URL, no network, time-out, any other HTTP
// status). While a newer fetch is in flight the status reads Pending.
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "sdk/remoteconfig/ConfigInfo.h"
#include "sdk/remoteconfig/ConfigValue.h"
#include "sdk/remoteconfig/FetchTask.h"
#include "sdk/remoteconfig/RemoteConfigSettings.h"

namespace engine {
struct HttpResponse;
}

namespace sdk {

class RemoteConfigService {
public:
    static RemoteConfigService& Instance();
    // Forgets everything (settings included); tests.
    static void ResetInstance();

    void Configure(RemoteConfigSettings settings) { settings_ = std::move(settings); }
    const RemoteConfigSettings& Settings() const { return settings_; }

    // Asks the server unless the values fetched last are younger than
    // `cacheExpirationSeconds` (0: always ask), subject to throttling.
    std::shared_ptr<FetchTask> FetchAsync(double cacheExpirationSeconds);
    const ConfigInfo& Info() const { return info_; }
    // Makes the fetched values the active ones. Done when it returns; the task is
    // already complete (true when there was something new to activate).
    std::shared_ptr<FetchTask> ActivateAsync();
    bool LastActivateChanged() const { return lastActivateChanged_; }

    ConfigValue GetValue(const std::string& key) const;

    // An answer's key/value pairs; false with the reason when the answer is not one
    // bounded JSON object (then `out` is untouched).
    static bool ParseAnswer(const std::string& body, std::map<std::string, nlohmann::json>& out, std::string& why);
    size_t ActiveCount() const { return active_.size(); }

    // The system clock, replaceable for throttle tests.
    using Clock = std::chrono::system_clock;
    void SetNowForTests(std::function<Clock::time_point()> now) { now_ = std::move(now); }

private:
    RemoteConfigService() = default;
    Clock::time_point Now() const { return now_ ? now_() : Clock::now(); }
    void Fail(const std::shared_ptr<FetchTask>& task, uint64_t call, FetchFailureReason reason, std::string why);
    void OnAnswer(const std::shared_ptr<FetchTask>& task, uint64_t call, const engine::HttpResponse& response);

    RemoteConfigSettings settings_ = DefaultRemoteConfigSettings();
    ConfigInfo info_;
    std::map<std::string, nlohmann::json> fetched_;
    std::map<std::string, nlohmann::json> active_;
    bool haveFetched_ = false;
    bool fetchedActivated_ = true;
    bool lastActivateChanged_ = false;
    Clock::time_point lastSuccess_{};
    uint64_t calls_ = 0;
    std::function<Clock::time_point()> now_;
    // Answers arriving after the service is gone are dropped.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace sdk
