#pragma once
// The null back-end: values live in memory for the run only. For tests, and the
// fallback when no database can be opened at all.
#include <unordered_map>

#include "engine/platform/PreferenceValue.h"
#include "engine/platform/PreferencesStore.h"

namespace engine {

class MemoryPreferences : public PreferencesStore {
public:
    int GetInt(const std::string& key, int defaultValue = 0) const override;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const override;
    bool HasKey(const std::string& key) const override;
    bool SetInt(const std::string& key, int value) override;
    bool SetFloat(const std::string& key, float value) override;
    bool SetString(const std::string& key, const std::string& value) override;
    bool DeleteKey(const std::string& key) override;
    bool DeleteAll() override;
    std::string Describe() const override { return "memory"; }

protected:
    std::unordered_map<std::string, PreferenceValue> values_;
};

}  // namespace engine
