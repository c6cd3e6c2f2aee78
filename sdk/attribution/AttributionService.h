#pragma once
// The attribution stand-in. Events and ad revenue records go to the same local store
// as analytics (JSON lines, kind "attribution") and to the run's event log (kind
// "attribution"), so people and tests read one file. Calls made before Start are
// recorded too, as the real thing queues them. Once started it answers the receiver
// given to Init with the conversion callbacks its settings describe, inside a later
// frame on the main thread. The account key and app identifier are kept for the
// service alone: nothing here writes them to a log or a file.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "sdk/attribution/AttributionSettings.h"
#include "sdk/attribution/ConversionListener.h"
#include "sdk/attribution/MediationNetwork.h"

namespace sdk {

class AttributionService {
public:
    // Text maps keep the order their keys were given in.
    using TextMap = std::vector<std::pair<std::string, std::string>>;

    // The host the service reports to unless told otherwise.
    static constexpr const char* kStandardHostName = "attribution.snoutline.invalid";

    static AttributionService& Instance();
    static AttributionService* Existing();
    static void ResetInstance();
    ~AttributionService() = default;
    AttributionService(const AttributionService&) = delete;
    AttributionService& operator=(const AttributionService&) = delete;

    void Configure(AttributionSettings settings) { settings_ = std::move(settings); }
    const AttributionSettings& Settings() const { return settings_; }

    void SetHost(const std::string& prefix, const std::string& hostName);
    const std::string& Host() const { return host_; }
    // `receiver` gets the conversion callbacks; it must stay alive until it is
    // forgotten (ForgetReceiver) or the service is reset.
    void Init(const std::string& devKey, const std::string& appId, ConversionListener* receiver = nullptr);
    void ForgetReceiver(const ConversionListener* receiver);
    // Sends what the settings describe to the receiver after their latency; once.
    void Start();
    void StartAdRevenue();
    bool Started() const { return started_; }
    bool AdRevenueStarted() const { return adRevenueStarted_; }
    // Engine hook: callbacks whose time has come.
    void Tick();

    // A callback text as a map: the members of a JSON object, texts as they are, other
    // values in their JSON form. Text that is not a JSON object gives an empty map.
    static std::map<std::string, std::string> ToMap(const std::string& callbackText);

    // The set-up calls in the order they came, with what they passed (tests).
    struct Call {
        std::string name;  // "SetHost", "Init", "Start", "StartAdRevenue"
        std::vector<std::string> args;
    };
    const std::vector<Call>& Calls() const { return calls_; }

    void SendEvent(const std::string& name, const TextMap& values = {});
    void LogAdRevenue(const std::string& networkName, MediationNetwork mediation, double revenue,
                      const std::string& currency, const TextMap& values);
    // The logging function conversion callbacks use.
    void Log(const std::string& callbackName, const std::string& text);

    struct Record {
        std::string name;  // event name, or "ad_revenue"
        TextMap values;
        // Ad revenue records.
        std::string networkName;
        MediationNetwork mediation = MediationNetwork::Custom;
        double revenue = 0;
        std::string currency;
    };
    const std::vector<Record>& Records() const { return records_; }
    void ClearRecords() { records_.clear(); }

private:
    AttributionService() = default;
    void Write(const Record& r);
    void After(double seconds, std::function<void(ConversionListener&)> fn);

    AttributionSettings settings_ = DefaultAttributionSettings();
    std::string host_, devKey_, appId_;
    ConversionListener* receiver_ = nullptr;
    bool started_ = false, adRevenueStarted_ = false;
    std::vector<Call> calls_;
    struct Due {
        double at;
        std::function<void(ConversionListener&)> fn;
    };
    std::vector<Due> due_;
    std::string failedFile_;  // reported once
    std::vector<Record> records_;
};

}  // namespace sdk
