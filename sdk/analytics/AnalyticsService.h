#pragma once
// The analytics stand-in. Every event (with its typed parameters) and every user
// property goes to a JSON lines file people can read and to the run's event log
// (kinds "analytics" and "property"). Names must be 1 to 40 letters, digits or "_",
// starting with a letter; others are refused with a warning, as a real service
// would drop them.
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sdk/analytics/AnalyticsParameter.h"
#include "sdk/analytics/AnalyticsSettings.h"

namespace sdk {

class AnalyticsService {
public:
    static constexpr const char* EventAppOpen = "app_open";

    static AnalyticsService& Instance();
    // Closes the store and forgets everything (tests).
    static void ResetInstance();
    ~AnalyticsService();
    AnalyticsService(const AnalyticsService&) = delete;
    AnalyticsService& operator=(const AnalyticsService&) = delete;

    void Configure(AnalyticsSettings settings);
    const AnalyticsSettings& Settings() const { return settings_; }

    // Answers once, possibly on another thread; the caller moves the work to its own.
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
    // Starts the service (the default app instance).
    void InitializeDefaultApp();
    bool Initialized() const { return initialized_; }

    void LogEvent(const std::string& name);
    void LogEvent(const std::string& name, const std::string& paramName, const std::string& paramValue);
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters);
    void SetUserProperty(const std::string& name, const std::string& value);

    // What was recorded in this run, in order (tests and tools).
    struct Record {
        std::string kind;  // "analytics" or "property"
        std::string name;
        std::vector<AnalyticsParameter> parameters;
        std::string value;  // properties
    };
    const std::vector<Record>& Records() const { return records_; }
    void ClearRecords() { records_.clear(); }
    std::filesystem::path StoreFile() const;

    static bool ValidName(const std::string& name);

private:
    AnalyticsService() = default;
    void Write(const Record& record);

    AnalyticsSettings settings_ = DefaultAnalyticsSettings();
    std::vector<Record> records_;
    std::FILE* store_ = nullptr;
    bool storeFailed_ = false;
    bool initialized_ = false;
    std::thread checker_;
};

}  // namespace sdk
