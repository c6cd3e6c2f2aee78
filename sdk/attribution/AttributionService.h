#pragma once
// The attribution stand-in. Events and ad revenue records go to the same local store
// as analytics (JSON lines, kind "attribution") and to the run's event log (kind
// "attribution"), so people and tests read one file. Calls made before Start are
// recorded too, as the real thing queues them.
#include <map>
#include <string>
#include <vector>

#include "sdk/attribution/MediationNetwork.h"

namespace sdk {

class AttributionService {
public:
    // Text maps keep the order their keys were given in.
    using TextMap = std::vector<std::pair<std::string, std::string>>;

    static AttributionService& Instance();
    static void ResetInstance();
    ~AttributionService() = default;
    AttributionService(const AttributionService&) = delete;
    AttributionService& operator=(const AttributionService&) = delete;

    void SetHost(const std::string& prefix, const std::string& hostName);
    void Init(const std::string& devKey, const std::string& appId);
    void Start();
    void StartAdRevenue();
    bool Started() const { return started_; }
    bool AdRevenueStarted() const { return adRevenueStarted_; }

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

    std::string host_, devKey_, appId_;
    bool started_ = false, adRevenueStarted_ = false;
    std::string failedFile_;  // reported once
    std::vector<Record> records_;
};

}  // namespace sdk
