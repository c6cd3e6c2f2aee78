/*
 * Turns the "adSandbox" section of a settings text into sandbox settings and applies them.
 * LoadAndApply reads the file, hands the text to Parse and configures the sandbox only when Parse
 * succeeds.
 */
#include "game/services/AdSandboxConfig.h"

#include <fstream>
#include <sstream>

#include "engine/core/FileText.h"
#include "sdk/ads/AdSandbox.h"

namespace game {

bool AdSandboxConfig::Parse(const std::string& text, const std::string& name, sdk::AdSandboxSettings& out,
                            std::string& error, std::vector<std::string>* warnings) {
    // With exceptions switched off, malformed text comes back as a discarded value, which the next
    // check turns into an error.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = name + ": not a JSON object";
        return false;
    }
    // Starting from the defaults means a text without the section still succeeds.
    sdk::AdSandboxSettings s = sdk::DefaultAdSandboxSettings();
    auto it = doc.find("adSandbox");
    if (it != doc.end()) {
        std::string why;
        std::vector<std::string> found;
        if (!sdk::AdSandboxSettings::FromJson(*it, s, why, &found)) {
            error = name + ": " + why;
            return false;
        }
        if (warnings)
            for (auto& w : found) warnings->push_back(name + ": " + w);
    }
    // Assigned only after the section was accepted, so a refusal leaves the caller's settings as
    // they were.
    out = s;
    return true;
}

bool AdSandboxConfig::LoadAndApply(const std::filesystem::path& file, std::string& error,
                                   std::vector<std::string>* warnings) {
    std::string text;
    if (!engine::ReadFileText(file, text)) {
        error = file.string() + ": cannot be opened";
        return false;
    }
    sdk::AdSandboxSettings s;
    if (!Parse(text, file.string(), s, error, warnings)) return false;
    sdk::AdSandbox::Instance().Configure(s);
    return true;
}

}  // namespace game
