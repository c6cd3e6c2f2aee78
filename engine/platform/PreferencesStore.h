#pragma once
// Key-value store of integers, floats and texts: the interface behind Preferences.
// A value keeps the kind it was written with; reading it as another kind, or reading
// an absent key, yields the default. Every Set is durable when it returns true.
#include <cstdint>
#include <string>

namespace engine {

class PreferencesStore {
public:
    virtual ~PreferencesStore() = default;

    virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
    virtual float GetFloat(const std::string& key, float defaultValue = 0.0f) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = {}) const = 0;
    virtual bool HasKey(const std::string& key) const = 0;

    // True once the value is committed; false (with a log line) when the write failed.
    // Reads in this run see the new value either way.
    virtual bool SetInt(const std::string& key, int value) = 0;
    virtual bool SetFloat(const std::string& key, float value) = 0;
    virtual bool SetString(const std::string& key, const std::string& value) = 0;
    virtual bool DeleteKey(const std::string& key) = 0;
    virtual bool DeleteAll() = 0;

    // Where the values live, for logs ("memory" for the null back-end).
    virtual std::string Describe() const = 0;
};

}  // namespace engine
