#pragma once
// The real preferences back-end: one SQLite database in WAL mode. Every Set runs as
// its own committed transaction before it returns, so a killed process keeps every
// value whose Set returned, and SQLite's atomic commit means no value is ever half
// written. Reads are served from a copy loaded at open.
//
// A database that cannot be opened or fails its integrity check is moved aside as
// "<file>.corrupt-<yyyymmdd-hhmmss>" (kept for inspection, with its -wal/-shm files)
// and a fresh one is started, with a log line saying so.
#include <filesystem>
#include <memory>
#include <string>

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

private:
    SqlitePreferences() = default;
    enum class OpenResult { Ok, Bad, Busy };
    OpenResult OpenAt(const std::filesystem::path& file, const SqlitePreferencesSettings& s, std::string& error);
    void Close();
    bool Write(const std::string& key, const PreferenceValue& value);
    bool Exec(sqlite3_stmt* stmt, const std::string& what);

    std::filesystem::path file_;
    std::filesystem::path movedAside_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
};

}  // namespace engine
