#pragma once
// A store that runs `sync` after every write that committed: the page keeps its data
// folder in memory and copies it to the browser's lasting storage there, so a reload
// or a closed tab keeps every value whose Set returned true.
#include <functional>
#include <memory>

#include "engine/platform/PreferencesStore.h"

namespace engine {

class SyncedPreferences : public PreferencesStore {
public:
    SyncedPreferences(std::unique_ptr<PreferencesStore> inner, std::function<void()> sync)
        : inner_(std::move(inner)), sync_(std::move(sync)) {}

    int GetInt(const std::string& key, int defaultValue = 0) const override {
        return inner_->GetInt(key, defaultValue);
    }
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const override {
        return inner_->GetFloat(key, defaultValue);
    }
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const override {
        return inner_->GetString(key, defaultValue);
    }
    bool HasKey(const std::string& key) const override { return inner_->HasKey(key); }
    bool SetInt(const std::string& key, int value) override { return Synced(inner_->SetInt(key, value)); }
    bool SetFloat(const std::string& key, float value) override { return Synced(inner_->SetFloat(key, value)); }
    bool SetString(const std::string& key, const std::string& value) override {
        return Synced(inner_->SetString(key, value));
    }
    bool DeleteKey(const std::string& key) override { return Synced(inner_->DeleteKey(key)); }
    bool DeleteAll() override { return Synced(inner_->DeleteAll()); }
    std::string Describe() const override { return inner_->Describe(); }

    PreferencesStore& Inner() { return *inner_; }

private:
    // A failed write left the file as it was: nothing new to copy.
    bool Synced(bool committed) {
        if (committed && sync_) sync_();
        return committed;
    }
    std::unique_ptr<PreferencesStore> inner_;
    std::function<void()> sync_;
};

}  // namespace engine
