#pragma once
// The real preferences back-end: one SQLite database in WAL mode. Every Set runs as
// its own committed transaction before it returns, so a killed process keeps every
// value whose Set returned, and SQLite's atomic commit means no value is ever half
// written. Reads are served from a copy loaded at open.
//
// Only a database SQLite reports as corrupt (or not a database at all), or that fails
// its integrity check, is moved aside as "<file>.corrupt-<yyyymmdd-hhmmss>" (kept for
// inspection, with its -wal/-shm files) and a fresh one started, with a log line.
//
// A healthy file that cannot be written (a full disk, another user's file, an
// unreadable -shm, any I/O error) is never touched: the store runs on a copy of its
// values read when possible, reports "progress cannot be saved" once
// (Preferences::ReportUnsaved), and every later write tries again to save all that
// is still unsaved. When not even a copy could be read, nothing is ever written over
// the file: the progress in it is worth more than this run's.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/platform/MemoryPreferences.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

struct SqlitePreferencesSettings {
    // synchronous=FULL: each commit also survives a power cut, not only a killed
    // process (NORMAL in WAL mode only guarantees the latter). See docs/preferences.md.
    bool fullSync = true;
    // How long a write waits for another process holding the database.
    int busyTimeoutMs = 2000;
};

inline SqlitePreferencesSettings DefaultSqlitePreferencesSettings() { return {}; }

class SqlitePreferences : public MemoryPreferences {
public:
    // Opens (or creates) the database; a corrupt or unopenable file is moved aside and
    // a new one started. Null, with a reason, only when no database can be had at all.
    static std::unique_ptr<SqlitePreferences> Open(
        const std::filesystem::path& file, SqlitePreferencesSettings settings = DefaultSqlitePreferencesSettings(),
        std::string* error = nullptr);
    ~SqlitePreferences() override;

    bool SetInt(const std::string& key, int value) override;
    bool SetFloat(const std::string& key, float value) override;
    bool SetString(const std::string& key, const std::string& value) override;
    bool DeleteKey(const std::string& key) override;
    bool DeleteAll() override;
    std::string Describe() const override { return file_.string(); }

    const std::filesystem::path& File() const { return file_; }
    // Where a bad file was moved at open; empty when the file was fine.
    const std::filesystem::path& MovedAside() const { return movedAside_; }
    // True while some value set in this run is not yet in the file.
    bool Unsaved() const { return !pending_.empty() || pendingDeleteAll_; }
    // False when the file could not even be read: this run never writes it.
    bool MayWrite() const { return mayWrite_; }

private:
    using Values = std::unordered_map<std::string, PreferenceValue>;
    SqlitePreferences() = default;
    enum class OpenResult { Ok, Corrupt, Busy, Unavailable };
    OpenResult OpenAt(const std::filesystem::path& file, std::string& error, Values& loaded);
    void Close();
    bool Write(const std::string& key, std::optional<PreferenceValue> value);
    // Writes everything not yet saved, reopening the file first when needed.
    bool Flush();
    bool Step(sqlite3_stmt* stmt, std::string& error);
    void LostSaving(const std::string& why);

    std::filesystem::path file_;
    SqlitePreferencesSettings settings_;
    std::filesystem::path movedAside_;
    // Keys set (value) or deleted (nullopt) in this run and not yet committed.
    std::map<std::string, std::optional<PreferenceValue>> pending_;
    bool pendingDeleteAll_ = false;
    bool mayWrite_ = true;
    bool failing_ = false;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
};

}  // namespace engine
