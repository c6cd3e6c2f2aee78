#pragma once
// The "adSandbox" section of the service settings file: how the ad sandbox plays the
// network in a run (latency, fill, failures, revenue). Start-up applies it beside the
// other service settings, so a run's --settings file can make adverts fail.
#include <filesystem>
#include <string>
#include <vector>

#include "sdk/ads/AdSandboxSettings.h"

namespace game {

class AdSandboxConfig {
public:
    // Reads the section from a settings text; a text without one gives the defaults.
    static bool Parse(const std::string& text, const std::string& name, sdk::AdSandboxSettings& out, std::string& error,
                      std::vector<std::string>* warnings = nullptr);
    // Reads the file and configures the sandbox. False with the reason (and nothing
    // changed) when the file cannot be read or the section is wrong.
    static bool LoadAndApply(const std::filesystem::path& file, std::string& error,
                             std::vector<std::string>* warnings = nullptr);
};

}  // namespace game
