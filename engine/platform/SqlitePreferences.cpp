/*
 * Keeps preferences in a SQLite table, with values_ as the copy in memory. Open loads the table
 * and sorts a failure into three cases: a corrupt file is renamed and replaced, a busy one makes
 * Open give up, an unavailable one leaves a store that works from memory. Setters and deletions
 * change values_ first, note the change in pending_ and call Flush, which empties pending_ only
 * after a successful write. A failed write is therefore tried again with the next change, and
 * Flush reopens the database first when none is open.
 */
#include "engine/platform/SqlitePreferences.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <system_error>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/platform/DataDirs.h"
#include "engine/platform/Preferences.h"

namespace engine {

namespace {

// Local time to the second, made of digits and one dash so that it fits a file name. Two calls
// within a second give the same text, which is why MoveAside still looks for a taken name.
std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// Does not follow links, so a dangling link counts as present. An error other than "not found"
// also yields false.
bool Exists(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::symlink_status(p, ec).type() != std::filesystem::file_type::not_found && !ec;
}

// Renames the database and its journal files; the bad data is kept for inspection.
bool MoveAside(const std::filesystem::path& file, std::filesystem::path& moved, std::string& error) {
    std::string base = file.string() + ".corrupt-" + Timestamp();
    std::filesystem::path target = base;
    // A rename would replace an existing file, so a taken name gets "-1", then "-2" and so on, and
    // earlier corrupt copies survive.
    for (int n = 1; Exists(target); ++n) target = base + "-" + std::to_string(n);
    std::error_code ec;
    std::filesystem::rename(file, target, ec);
    if (ec) {
        error = "cannot move " + file.string() + " aside: " + ec.message();
        return false;
    }
    // SQLite finds these files by the database's name plus the suffix. Giving them the new name
    // with the same suffix keeps them with the data they belong to.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path side = file.string() + suffix;
        if (!Exists(side)) continue;
        std::filesystem::rename(side, target.string() + suffix, ec);
        if (ec) std::filesystem::remove(side, ec);  // a stale journal must not meet the new file
    }
    moved = target;
    return true;
}

// SQLite's verdict on a failed call: only corruption justifies replacing the file.
enum class Failure { Corrupt, Busy, Unavailable };
Failure Classify(int extendedCode) {
    // The low byte of an extended code is its primary code: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
    // 0xff is 5, SQLITE_BUSY. Codes not listed here, such as a full disk or a denied open, say
    // nothing about damage and end as Unavailable.
    switch (extendedCode & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return Failure::Corrupt;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Failure::Busy;
        default:
            return Failure::Unavailable;
    }
}

// Every row of the table; false (with SQLite's code) when it could not be read.
int LoadRows(sqlite3* db, std::unordered_map<std::string, PreferenceValue>& out) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &st, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        // The length comes from SQLite's byte count, not from a terminating zero, so a key with a
        // zero byte inside keeps its full length.
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                        static_cast<size_t>(sqlite3_column_bytes(st, 0)));
        switch (sqlite3_column_type(st, 1)) {
            case SQLITE_INTEGER: {
                sqlite3_int64 v = sqlite3_column_int64(st, 1);
                // A number outside the int range, such as 3000000000, is left out and reads as
                // absent instead of being cut down to a wrong value.
                if (v >= INT32_MIN && v <= INT32_MAX) out[key] = static_cast<int>(v);
                break;
            }
            case SQLITE_FLOAT:
                // Flush widened a float to double, which is exact, so narrowing it again gives
                // back the same float.
                out[key] = static_cast<float>(sqlite3_column_double(st, 1));
                break;
            case SQLITE_TEXT:
                out[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)),
                                       static_cast<size_t>(sqlite3_column_bytes(st, 1)));
                break;
            default:
                break;  // not written by us; reads as absent
        }
    }
    sqlite3_finalize(st);
    // The loop also ends on an error, so only SQLITE_DONE proves that the whole table was read.
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string FileUri(const std::filesystem::path& file, const char* query) {
    std::string uri = "file:";
    // Bytes outside the plain set become %XX: a space turns into %20, and a '?' into %3F so that
    // it cannot start the query part early. The unsigned type matters, because isalnum must not be
    // given a negative value.
    for (unsigned char c : file.string()) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_') {
            uri += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            uri += hex;
        }
    }
    return uri + "?" + query;
}

bool ReadWith(const std::string& uri, int flags, std::unordered_map<std::string, PreferenceValue>& out) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(uri.c_str(), &db, flags | SQLITE_OPEN_URI, nullptr);
    // Rows are gathered aside, so `out` stays as it was when the open or the read fails.
    std::unordered_map<std::string, PreferenceValue> rows;
    if (rc == SQLITE_OK) rc = LoadRows(db, rows);
    // SQLite can hand out a connection even when opening fails, so it is closed on both paths.
    sqlite3_close_v2(db);
    if (rc != SQLITE_OK) return false;
    out = std::move(rows);
    return true;
}

// Copies a file as SQLite reads it (its own VFS), so what SQLite may not read is not
// read behind its back either.
bool CopyThroughVfs(const std::filesystem::path& from, const std::filesystem::path& to) {
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    if (!vfs) return false;
    // A VFS keeps its own data behind sqlite3_file and states the full size in szOsFile. Elements
    // of 64 bits give the alignment and the + 1 rounds up: 120 bytes give 120 / 8 + 1 = 16
    // elements, 128 bytes. They start as zero, so pMethods is null until xOpen sets it.
    std::vector<sqlite3_int64> space(static_cast<size_t>(vfs->szOsFile) / sizeof(sqlite3_int64) + 1);
    auto* f = reinterpret_cast<sqlite3_file*>(space.data());
    std::string name = from.string();
    name.append(4, '\0');  // a VFS name may carry URI parameters after its end
    int flags = 0;
    if (vfs->xOpen(vfs, name.c_str(), f, SQLITE_OPEN_READONLY | SQLITE_OPEN_MAIN_DB, &flags) != SQLITE_OK) {
        // A failed xOpen may still have set pMethods, and then SQLite's rules ask for xClose.
        if (f->pMethods) f->pMethods->xClose(f);
        return false;
    }
    bool ok = true;
    sqlite3_int64 size = 0;
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    ok = f->pMethods->xFileSize(f, &size) == SQLITE_OK && out.good();
    std::vector<char> chunk(64 * 1024);
    // Copies in pieces of at most 65536 bytes; a file of 150000 bytes goes as 65536, 65536 and
    // 18928. A short read is not SQLITE_OK, so a file that shrinks meanwhile fails the copy.
    for (sqlite3_int64 at = 0; ok && at < size;) {
        const int n = static_cast<int>(std::min<sqlite3_int64>(size - at, static_cast<sqlite3_int64>(chunk.size())));
        ok = f->pMethods->xRead(f, chunk.data(), n, at) == SQLITE_OK && out.write(chunk.data(), n).good();
        at += n;
    }
    f->pMethods->xClose(f);
    return ok;
}

// The values of a file this process cannot open for writing: read-only in place;
// else from a copy of the file and its log in a temporary folder (an unreadable
// -shm); else the main file alone, which is only trusted when no log holds more.
bool ReadCopy(const std::filesystem::path& file, std::unordered_map<std::string, PreferenceValue>& out) {
    if (ReadWith(FileUri(file, "mode=ro"), SQLITE_OPEN_READONLY, out)) return true;
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "snout-prefs-XXXXXX").string();
    // mkdtemp writes the name it chose over the X's, so `pattern` holds the real folder
    // afterwards.
    if (!ec && ::mkdtemp(pattern.data())) {
        const std::filesystem::path dir = pattern;
        const std::filesystem::path copy = dir / "prefs.db";
        bool ok = CopyThroughVfs(file, copy);
        const std::filesystem::path wal = file.string() + "-wal";
        // The log must carry the copy's name for SQLite to replay it. The -shm file is not copied,
        // since SQLite rebuilds it from the log; that is why the copy is opened for writing.
        if (ok && Exists(wal)) ok = CopyThroughVfs(wal, copy.string() + "-wal");
        ok = ok && ReadWith(FileUri(copy, "mode=rw"), SQLITE_OPEN_READWRITE, out);
        std::filesystem::remove_all(dir, ec);
        if (ok) return true;
    }
    const std::filesystem::path wal = file.string() + "-wal";
    // If the size cannot be read, file_size returns its largest value, so an unknown log counts as
    // one that holds data.
    if (Exists(wal) && std::filesystem::file_size(wal, ec) > 0) return false;
    // With immutable=1 SQLite takes no locks and ignores any log.
    return ReadWith(FileUri(file, "immutable=1"), SQLITE_OPEN_READONLY, out);
}

}  // namespace

std::unique_ptr<SqlitePreferences> SqlitePreferences::Open(const std::filesystem::path& file,
                                                           SqlitePreferencesSettings settings, std::string* error) {
    std::unique_ptr<SqlitePreferences> p(new SqlitePreferences());
    p->settings_ = settings;
    p->file_ = file;
    std::string why;
    if (file.has_parent_path() && !DataDirs::Ensure(file.parent_path(), &why)) {
        if (error) *error = why;
        return nullptr;
    }
    // OpenAt fills values_ only on Ok, so each failure branch below starts from empty values.
    OpenResult r = p->OpenAt(file, why, p->values_);
    if (r == OpenResult::Ok) return p;
    // A database another process holds is healthy: never move it aside.
    if (r == OpenResult::Busy) {
        if (error) *error = why;
        return nullptr;
    }
    if (r == OpenResult::Unavailable) {
        // Healthy as far as anyone knows: keep it, play on a copy, save when we can.
        const bool exists = Exists(file);
        // mayWrite_ ends up false only when the file exists and its values could not be read.
        // Flush then refuses to write, so unseen progress is not changed.
        p->mayWrite_ = !exists || ReadCopy(file, p->values_);
        p->pendingDeleteAll_ = false;
        p->LostSaving("cannot use " + file.string() + " (" + why + "); " +
                      (!exists        ? "progress is kept in memory and saved once the folder can be written"
                       : p->mayWrite_ ? "its values are kept in memory and saved again on later changes"
                                      : "it cannot even be read, so this run keeps its progress in memory only and "
                                        "leaves the file as it is"));
        return p;
    }
    // Without a file there is nothing to move aside, so the error goes back to the caller.
    if (!Exists(file)) {
        if (error) *error = why;
        return nullptr;
    }
    std::string moveError;
    std::filesystem::path moved;
    if (!MoveAside(file, moved, moveError)) {
        Debug::LogFault("Preferences: " + file.string() + " is corrupt (" + why + ") and " + moveError);
        if (error) *error = why + "; " + moveError;
        return nullptr;
    }
    Debug::LogFault("Preferences: " + file.string() + " is corrupt (" + why + "); moved it to " + moved.string() +
                    " and started with defaults");
    std::string again;
    // The name is free now, so this creates a new database. It is tried once; a second failure of
    // whatever kind ends in null.
    if (p->OpenAt(file, again, p->values_) != OpenResult::Ok) {
        if (error) *error = again;
        return nullptr;
    }
    p->movedAside_ = moved;
    return p;
}

SqlitePreferences::~SqlitePreferences() { Close(); }

void SqlitePreferences::Close() {
    // Statements go before the connection, because sqlite3_close_v2 keeps a connection alive while
    // statements remain. Null is accepted and the pointers are reset, so Close may run repeatedly,
    // as it does from OpenAt and then the destructor.
    for (sqlite3_stmt** s : {&upsert_, &delete_, &deleteAll_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void SqlitePreferences::LostSaving(const std::string& why) {
    failing_ = true;
    Debug::LogFault("Preferences: " + why);
    // The log gets a line for each loss, while Preferences limits what the player is told.
    Preferences::ReportUnsaved(why);
}

SqlitePreferences::OpenResult SqlitePreferences::OpenAt(const std::filesystem::path& file, std::string& error,
                                                        Values& loaded) {
    // From here on, each failure path closes the connection again, so db_ is set only after Ok.
    // Flush relies on this: a null db_ tells it to reopen.
    Close();
    const SqlitePreferencesSettings& s = settings_;
    auto fail = [&](int code, const std::string& what) {
        // Message and code are read before Close, which ends the connection that owns them.
        // Without a connection, the plain result code has to serve.
        error = what + ": " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code));
        int ext = db_ ? sqlite3_extended_errcode(db_) : code;
        Close();
        switch (Classify(ext)) {
            case Failure::Corrupt:
                return OpenResult::Corrupt;
            case Failure::Busy:
                return OpenResult::Busy;
            case Failure::Unavailable:
                break;
        }
        return OpenResult::Unavailable;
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
        // A file we may not change keeps its old journal: not damage.
        error = "journal mode is '" + mode + "', not wal";
        Close();
        return OpenResult::Unavailable;
    }
    // In WAL mode FULL syncs the log at each commit. NORMAL leaves that to checkpoints, so a power
    // cut may undo the latest commits without damaging the database.
    const char* sync = s.fullSync ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL";
    if ((rc = sqlite3_exec(db_, sync, nullptr, nullptr, nullptr)) != SQLITE_OK)
        return fail(rc, "cannot set synchronous");

    // A truncated or damaged file can pass the header check; quick_check reads every page.
    rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &st, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "integrity check failed");
    std::string verdict;
    // An intact database gives the single row "ok", a damaged one gives rows naming problems. The
    // first is kept for the message, and the loop runs on so that a read error shows in rc.
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        if (verdict.empty()) verdict = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return fail(rc, "integrity check failed");
    if (verdict != "ok") {
        error = "integrity check failed: " + verdict;
        Close();
        return OpenResult::Corrupt;
    }

    // The value column has no declared type, so SQLite stores each value as it was bound. With a
    // TEXT column the integer 5 would come back as the text "5" and GetInt would no longer find an
    // int.
    rc = sqlite3_exec(db_, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "cannot create the table");

    Values rows;
    if ((rc = LoadRows(db_, rows)) != SQLITE_OK) return fail(rc, "cannot read the table");

    const char* upsert =
        "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
    // Prepared once and kept for all later flushes. If a later one fails, Close finalizes those
    // already made.
    if ((rc = sqlite3_prepare_v3(db_, upsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v3(db_, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &delete_,
                                 nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v3(db_, "DELETE FROM prefs", -1, SQLITE_PREPARE_PERSISTENT, &deleteAll_, nullptr)) !=
            SQLITE_OK)
        return fail(rc, "cannot prepare statements");
    loaded = std::move(rows);
    return OpenResult::Ok;
}

bool SqlitePreferences::Step(sqlite3_stmt* stmt, std::string& error) {
    // Autocommit (or inside Flush's transaction): done once committed (and synced).
    int rc = sqlite3_step(stmt);
    bool ok = rc == SQLITE_DONE;
    if (!ok) error = sqlite3_errmsg(db_);
    // Reset readies the statement for its next use. Clearing the bindings drops pointers to texts
    // that SQLite was told not to copy.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return ok;
}

bool SqlitePreferences::Flush() {
    if (!Unsaved()) return true;
    if (!mayWrite_) return false;  // said once at open
    std::string why;
    if (!db_) {
        // The file came back (space freed, rights mended): its values, then ours on top.
        Values fromFile;
        // The loss was reported when the store first went without a database, so this stays quiet.
        // pending_ is untouched and the next change tries again.
        if (OpenAt(file_, why, fromFile) != OpenResult::Ok) return false;
        // DeleteAll empties pending_, so whatever stands there now came after it and is applied
        // second. With coin=5 and level=2 in the file, and coin=9 and a deletion of level pending,
        // coin=9 remains.
        if (pendingDeleteAll_) fromFile.clear();
        for (auto& [key, value] : pending_) {
            if (value)
                fromFile[key] = *value;
            else
                fromFile.erase(key);
        }
        values_ = std::move(fromFile);
    }
    // One change commits alone; a backlog commits as one transaction.
    const bool batch = pending_.size() + (pendingDeleteAll_ ? 1 : 0) > 1;
    // One changed key needs no transaction; a DeleteAll followed by one change counts as 2 and
    // gets one. IMMEDIATE takes the write lock at the start, so a busy database shows before
    // anything is written.
    bool ok = !batch || sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) why = sqlite3_errmsg(db_);
    if (ok && pendingDeleteAll_) ok = Step(deleteAll_, why);
    for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) {
        const std::string& key = it->first;
        // An empty optional stands for a deletion.
        if (!it->second) {
            // SQLITE_STATIC leaves the bytes where they are, so the key in pending_ must stay
            // unchanged until Step returns.
            sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            ok = Step(delete_, why);
            continue;
        }
        const PreferenceValue& value = *it->second;
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        // The bind call chosen decides the stored type, from which LoadRows restores the same
        // kind.
        if (const int* i = std::get_if<int>(&value)) {
            sqlite3_bind_int(upsert_, 2, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            sqlite3_bind_double(upsert_, 2, static_cast<double>(*f));
        } else {
            const std::string& text = std::get<std::string>(value);
            sqlite3_bind_text(upsert_, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        }
        ok = Step(upsert_, why);
    }
    if (ok && batch && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        why = sqlite3_errmsg(db_);
        ok = false;
    }
    if (!ok) {
        // Nothing of a failed batch stays in the file, and pending_ still holds all of it for the
        // next try. When BEGIN itself failed there is nothing to roll back and the result is
        // ignored. `why` was filled earlier because this call replaces SQLite's last message.
        if (batch) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        LostSaving("cannot write " + file_.string() + " (" + why + "); kept in memory, saved again on the next change");
        return false;
    }
    pending_.clear();
    pendingDeleteAll_ = false;
    // Logged only on the first success after a loss.
    if (failing_) Debug::LogFault("Preferences: " + file_.string() + " is written again; nothing was lost");
    failing_ = false;
    return true;
}

bool SqlitePreferences::Write(const std::string& key, std::optional<PreferenceValue> value) {
    // Memory changes before the file, so reads see the new value even if Flush fails. The value is
    // copied here because the move into pending_ empties it.
    if (value)
        values_[key] = *value;
    else
        values_.erase(key);
    // One entry per key, the latest wins: coin set to 5 and then 6 while writing fails is later
    // saved just as 6.
    pending_[key] = std::move(value);
    return Flush();
}

bool SqlitePreferences::SetInt(const std::string& key, int value) { return Write(key, value); }
bool SqlitePreferences::SetFloat(const std::string& key, float value) { return Write(key, value); }
bool SqlitePreferences::SetString(const std::string& key, const std::string& value) { return Write(key, value); }
bool SqlitePreferences::DeleteKey(const std::string& key) { return Write(key, std::nullopt); }

bool SqlitePreferences::DeleteAll() {
    values_.clear();
    // Older changes are void now; left here, they would be written after the deletion and bring
    // their keys back.
    pending_.clear();
    pendingDeleteAll_ = true;
    return Flush();
}

}  // namespace engine
