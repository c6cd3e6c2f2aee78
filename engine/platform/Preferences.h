#pragma once
// The game's key-value preferences store: integers, floats and texts by string key.
// A process-wide facade over one PreferencesStore. The application opens the SQLite
// store in the data folder at start-up (OpenDefault); until something is installed a
// memory store serves, so tests and tools need no file.
//
//   Preferences::SetInt("coin", 120);          // committed when it returns
//   int coins = Preferences::GetInt("coin");   // 0 when absent
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/PreferencesStore.h"
#include "engine/platform/SqlitePreferences.h"

namespace engine {

class Preferences {
public:
    // Opens `file` (default: prefs.db in the data folder) with the SQLite back-end; on
    // failure logs why and installs a memory store, so the game runs with defaults.
    // True when the database is in use.
    static bool OpenDefault(const std::filesystem::path& file = {},
                            SqlitePreferencesSettings settings = DefaultSqlitePreferencesSettings());
    // Installs a back-end (null: a fresh memory store). Returns the previous one.
    static std::unique_ptr<PreferencesStore> Use(std::unique_ptr<PreferencesStore> store);
    static PreferencesStore& Store();

    static int GetInt(const std::string& key, int defaultValue = 0) { return Store().GetInt(key, defaultValue); }
    static float GetFloat(const std::string& key, float defaultValue = 0.0f) {
        return Store().GetFloat(key, defaultValue);
    }
    static std::string GetString(const std::string& key, const std::string& defaultValue = {}) {
        return Store().GetString(key, defaultValue);
    }
    static bool HasKey(const std::string& key) { return Store().HasKey(key); }
    static bool SetInt(const std::string& key, int value) { return Store().SetInt(key, value); }
    static bool SetFloat(const std::string& key, float value) { return Store().SetFloat(key, value); }
    static bool SetString(const std::string& key, const std::string& value) { return Store().SetString(key, value); }
    static bool DeleteKey(const std::string& key) { return Store().DeleteKey(key); }
    static bool DeleteAll() { return Store().DeleteAll(); }

    // Back-ends call this when the player's progress cannot be saved; the handler
    // (the game telling the player) hears of it once per run, even when it is
    // installed after the failure.
    static void ReportUnsaved(const std::string& why);
    static void SetUnsavedHandler(std::function<void(const std::string& why)> handler);
    static bool SavingFailed();
    // Forgets a reported failure (tests).
    static void ResetUnsaved();
};

}  // namespace engine
