/*
 * Keeps preferences in a hash map whose values remember the type they were written with. Getters
 * ask the variant for exactly their own type, so a missing key and a mismatched kind both end in
 * the caller's default. Writes and deletions touch only the map and so report success.
 */
#include "engine/platform/MemoryPreferences.h"

namespace engine {

int MemoryPreferences::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // get_if gives null for another type and converts nothing: after SetFloat("x", 2.0f),
    // GetInt("x", 7) returns 7.
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float MemoryPreferences::GetFloat(const std::string& key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string MemoryPreferences::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : defaultValue;
}

bool MemoryPreferences::HasKey(const std::string& key) const { return values_.count(key) != 0; }

bool MemoryPreferences::SetInt(const std::string& key, int value) {
    values_[key] = value;
    return true;
}

bool MemoryPreferences::SetFloat(const std::string& key, float value) {
    values_[key] = value;
    return true;
}

bool MemoryPreferences::SetString(const std::string& key, const std::string& value) {
    values_[key] = value;
    return true;
}

bool MemoryPreferences::DeleteKey(const std::string& key) {
    // Erasing an absent key still counts as success.
    values_.erase(key);
    return true;
}

bool MemoryPreferences::DeleteAll() {
    values_.clear();
    return true;
}

}  // namespace engine
