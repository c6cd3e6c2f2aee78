#include "engine/platform/SqlitePreferences.h"

#include <sqlite3.h>

#include <ctime>
#include <system_error>

#include "engine/core/Debug.h"
#include "engine/platform/DataDirs.h"

namespace engine {

namespace {

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

bool Exists(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::symlink_status(p, ec).type() != std::filesystem::file_type::not_found && !ec;
}

// Renames the database and its journal files; the bad data is kept for inspection.
bool MoveAside(const std::filesystem::path& file, std::filesystem::path& moved, std::string& error) {
    std::string base = file.string() + ".corrupt-" + Timestamp();
    std::filesystem::path target = base;
    for (int n = 1; Exists(target); ++n) target = base + "-" + std::to_string(n);
    std::error_code ec;
    std::filesystem::rename(file, target, ec);
    if (ec) {
        error = "cannot move " + file.string() + " aside: " + ec.message();
        return false;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path side = file.string() + suffix;
        if (!Exists(side)) continue;
        std::filesystem::rename(side, target.string() + suffix, ec);
        if (ec) std::filesystem::remove(side, ec);  // a stale journal must not meet the new file
    }
    moved = target;
    return true;
}

}  // namespace

std::unique_ptr<SqlitePreferences> SqlitePreferences::Open(const std::filesystem::path& file,
                                                           SqlitePreferencesSettings settings, std::string* error) {
    std::unique_ptr<SqlitePreferences> p(new SqlitePreferences());
    std::string why;
    if (file.has_parent_path() && !DataDirs::Ensure(file.parent_path(), &why)) {
        if (error) *error = why;
        return nullptr;
    }
    OpenResult r = p->OpenAt(file, settings, why);
    if (r == OpenResult::Ok) return p;
    // A database another process holds is healthy: never move it aside.
    if (r == OpenResult::Busy || !Exists(file)) {
        if (error) *error = why;
        return nullptr;
    }
    std::string moveError;
    std::filesystem::path moved;
    if (!MoveAside(file, moved, moveError)) {
        Debug::LogError("Preferences: " + file.string() + " is unusable (" + why + ") and " + moveError);
        if (error) *error = why + "; " + moveError;
        return nullptr;
    }
    Debug::LogError("Preferences: " + file.string() + " is unusable (" + why + "); moved it to " + moved.string() +
                    " and started with defaults");
    std::string again;
    if (p->OpenAt(file, settings, again) != OpenResult::Ok) {
        if (error) *error = again;
        return nullptr;
    }
    p->movedAside_ = moved;
    return p;
}

SqlitePreferences::~SqlitePreferences() { Close(); }

void SqlitePreferences::Close() {
    for (sqlite3_stmt** s : {&upsert_, &delete_, &deleteAll_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

SqlitePreferences::OpenResult SqlitePreferences::OpenAt(const std::filesystem::path& file,
                                                        const SqlitePreferencesSettings& s, std::string& error) {
    Close();
    values_.clear();
    file_ = file;
    auto fail = [&](int code, const std::string& what) {
        error = what + ": " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code));
        int ext = db_ ? sqlite3_extended_errcode(db_) : code;
        Close();
        values_.clear();
        return (ext & 0xff) == SQLITE_BUSY || (ext & 0xff) == SQLITE_LOCKED ? OpenResult::Busy : OpenResult::Bad;
    };
    int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "cannot open");
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, s.busyTimeoutMs);

    // The first statements read the header: garbage fails here with "file is not a database".
    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &st, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "cannot set WAL mode");
    rc = sqlite3_step(st);
    std::string mode = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) : "";
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW) return fail(rc, "cannot set WAL mode");
    if (mode != "wal") {
        error = "journal mode is '" + mode + "', not wal";
        Close();
        return OpenResult::Bad;
    }
    const char* sync = s.fullSync ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL";
    if ((rc = sqlite3_exec(db_, sync, nullptr, nullptr, nullptr)) != SQLITE_OK)
        return fail(rc, "cannot set synchronous");

    // A truncated or damaged file can pass the header check; quick_check reads every page.
    rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &st, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "integrity check failed");
    std::string verdict;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        if (verdict.empty()) verdict = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return fail(rc, "integrity check failed");
    if (verdict != "ok") {
        error = "integrity check failed: " + verdict;
        Close();
        return OpenResult::Bad;
    }

    rc = sqlite3_exec(db_, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "cannot create the table");

    rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &st, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "cannot read the table");
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                        static_cast<size_t>(sqlite3_column_bytes(st, 0)));
        switch (sqlite3_column_type(st, 1)) {
            case SQLITE_INTEGER: {
                sqlite3_int64 v = sqlite3_column_int64(st, 1);
                if (v >= INT32_MIN && v <= INT32_MAX) values_[key] = static_cast<int>(v);
                break;
            }
            case SQLITE_FLOAT:
                values_[key] = static_cast<float>(sqlite3_column_double(st, 1));
                break;
            case SQLITE_TEXT:
                values_[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)),
                                           static_cast<size_t>(sqlite3_column_bytes(st, 1)));
                break;
            default:
                break;  // not written by us; reads as absent
        }
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return fail(rc, "cannot read the table");

    const char* upsert =
        "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
    if ((rc = sqlite3_prepare_v3(db_, upsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v3(db_, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &delete_,
                                 nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v3(db_, "DELETE FROM prefs", -1, SQLITE_PREPARE_PERSISTENT, &deleteAll_, nullptr)) !=
            SQLITE_OK)
        return fail(rc, "cannot prepare statements");
    return OpenResult::Ok;
}

bool SqlitePreferences::Exec(sqlite3_stmt* stmt, const std::string& what) {
    if (!stmt) {
        Debug::LogError("Preferences: cannot " + what + ": the database is closed");
        return false;
    }
    // Autocommit: the step returns once the transaction is committed (and synced).
    int rc = sqlite3_step(stmt);
    bool ok = rc == SQLITE_DONE;
    if (!ok) Debug::LogError("Preferences: cannot " + what + " in " + file_.string() + ": " + sqlite3_errmsg(db_));
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return ok;
}

bool SqlitePreferences::Write(const std::string& key, const PreferenceValue& value) {
    if (upsert_) {
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (const int* i = std::get_if<int>(&value)) {
            sqlite3_bind_int(upsert_, 2, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            sqlite3_bind_double(upsert_, 2, static_cast<double>(*f));
        } else {
            const std::string& s = std::get<std::string>(value);
            sqlite3_bind_text(upsert_, 2, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
    }
    bool ok = Exec(upsert_, "write '" + key + "'");
    values_[key] = value;
    return ok;
}

bool SqlitePreferences::SetInt(const std::string& key, int value) { return Write(key, value); }
bool SqlitePreferences::SetFloat(const std::string& key, float value) { return Write(key, value); }
bool SqlitePreferences::SetString(const std::string& key, const std::string& value) { return Write(key, value); }

bool SqlitePreferences::DeleteKey(const std::string& key) {
    if (delete_) sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    bool ok = Exec(delete_, "delete '" + key + "'");
    values_.erase(key);
    return ok;
}

bool SqlitePreferences::DeleteAll() {
    bool ok = Exec(deleteAll_, "delete every key");
    values_.clear();
    return ok;
}

}  // namespace engine
