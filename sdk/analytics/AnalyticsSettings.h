#pragma once
// Where the analytics stand-in writes, and what its dependency check answers.
#include <filesystem>

#include "sdk/analytics/DependencyStatus.h"

namespace sdk {

struct AnalyticsSettings {
    // JSON lines, appended; empty: <data folder>/analytics/events.jsonl.
    std::filesystem::path storeFile;
    // Lets a run (or a test) play a device whose services are missing.
    DependencyStatus dependencyStatus = DependencyStatus::Available;
    // The check answers from another thread, as on a phone.
    bool answerOnWorkerThread = true;
};

inline AnalyticsSettings DefaultAnalyticsSettings() { return {}; }

}  // namespace sdk
