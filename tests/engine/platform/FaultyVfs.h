/*
 * Each open file is a File header with the real VFS's own file object directly behind it; SQLite
 * sees the header, whose method table forwards to the real object, with a fault check in front of
 * some calls. Open decides once, from the name, whether a file is a target, while the kind of
 * fault is looked up at each call. So the path must be set before the database is opened, but
 * Clear also reaches files already open. The object must outlive every connection made through it,
 * since open files point back to it.
 */
#pragma once
// An SQLite VFS over the default one that fails chosen calls on one database (and
// its -wal/-shm), as a full disk, another user's file or an unreadable -shm would.
// Installed as the default VFS for its lifetime, so the code under test needs no hook.
#include <sqlite3.h>

#include <cstring>
#include <string>

class FaultyVfs {
public:
    enum class Fault {
        None,
        DiskFull,       // every write, truncate and sync: SQLITE_FULL
        NoWriteAccess,  // opening for writing: SQLITE_CANTOPEN (reading still works)
        NoAccess,       // any open: SQLITE_CANTOPEN
        ShmUnreadable,  // mapping the -shm: SQLITE_IOERR_SHMOPEN
    };

    FaultyVfs() {
        real_ = sqlite3_vfs_find(nullptr);
        // The copy keeps the real VFS's other entries, such as deleting and checking for files, so
        // only opening is intercepted here and those calls never fail on purpose.
        vfs_ = *real_;
        vfs_.zName = "faulty";
        // SQLite allocates szOsFile bytes per file, so this reserves room for both parts: with a
        // header of 200 bytes and a real file of 120 it would allocate 320, and Real() would point
        // at byte 200.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.pAppData = this;
        vfs_.xOpen = &Open;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FaultyVfs() {
        sqlite3_vfs_unregister(&vfs_);
        // Unregistering the default leaves the choice of the next default to SQLite, so the real
        // one is named again explicitly.
        sqlite3_vfs_register(real_, 1);
    }
    // SQLite keeps the address of vfs_ and pAppData points back to this object, so a copy would
    // not be the registered one.
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

    // Faults hit files whose name starts with `path`.
    void Set(Fault f, const std::string& path) {
        fault_ = f;
        target_ = path;
    }
    void Clear() { fault_ = Fault::None; }

private:
    struct File {
        // Must stay the first member: SQLite hands back a sqlite3_file pointer, and Of casts that
        // same address to File.
        sqlite3_file base;
        FaultyVfs* owner;
        bool target;
        // One table per file, because the real VFS may give different files different methods and
        // versions.
        sqlite3_io_methods methods;
        sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };
    static File* Of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
    bool Hits(const File* f, Fault kind) const { return f->target && fault_ == kind; }

    static int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* out, int flags, int* outFlags) {
        auto* self = static_cast<FaultyVfs*>(vfs->pAppData);
        File* f = Of(out);
        // Also leaves pMethods null, which tells SQLite after a refused open that there is nothing
        // to close.
        std::memset(f, 0, sizeof(File));
        f->owner = self;
        // A prefix match takes in the companions: the target /tmp/a/prefs.db also covers
        // /tmp/a/prefs.db-wal. A null name, as SQLite passes for temporary files, and an empty
        // target match nothing.
        f->target =
            name && !self->target_.empty() && std::strncmp(name, self->target_.c_str(), self->target_.size()) == 0;
        // NoWriteAccess looks at the flags: a read-write open is refused, while a read-only open
        // of the same file goes through.
        if (f->target && (self->fault_ == Fault::NoAccess ||
                          (self->fault_ == Fault::NoWriteAccess && (flags & SQLITE_OPEN_READWRITE))))
            return SQLITE_CANTOPEN;
        int rc = self->real_->xOpen(self->real_, name, f->Real(), flags, outFlags);
        if (rc != SQLITE_OK || !f->Real()->pMethods) {
            out->pMethods = nullptr;
            return rc;
        }
        // The copy carries over iVersion. The functions are then replaced one by one, even those
        // without a fault, because the real ones would take the header for their own file object.
        f->methods = *f->Real()->pMethods;
        f->methods.xClose = [](sqlite3_file* p) {
            int r = Of(p)->Real()->pMethods->xClose(Of(p)->Real());
            return r;
        };
        f->methods.xRead = [](sqlite3_file* p, void* b, int n, sqlite3_int64 o) {
            return Of(p)->Real()->pMethods->xRead(Of(p)->Real(), b, n, o);
        };
        f->methods.xWrite = [](sqlite3_file* p, const void* b, int n, sqlite3_int64 o) {
            if (Of(p)->owner->Hits(Of(p), Fault::DiskFull)) return SQLITE_FULL;
            return Of(p)->Real()->pMethods->xWrite(Of(p)->Real(), b, n, o);
        };
        f->methods.xTruncate = [](sqlite3_file* p, sqlite3_int64 size) {
            if (Of(p)->owner->Hits(Of(p), Fault::DiskFull)) return SQLITE_FULL;
            return Of(p)->Real()->pMethods->xTruncate(Of(p)->Real(), size);
        };
        f->methods.xSync = [](sqlite3_file* p, int fl) {
            if (Of(p)->owner->Hits(Of(p), Fault::DiskFull)) return SQLITE_FULL;
            return Of(p)->Real()->pMethods->xSync(Of(p)->Real(), fl);
        };
        f->methods.xFileSize = [](sqlite3_file* p, sqlite3_int64* s) {
            return Of(p)->Real()->pMethods->xFileSize(Of(p)->Real(), s);
        };
        f->methods.xLock = [](sqlite3_file* p, int l) { return Of(p)->Real()->pMethods->xLock(Of(p)->Real(), l); };
        f->methods.xUnlock = [](sqlite3_file* p, int l) { return Of(p)->Real()->pMethods->xUnlock(Of(p)->Real(), l); };
        f->methods.xCheckReservedLock = [](sqlite3_file* p, int* r) {
            return Of(p)->Real()->pMethods->xCheckReservedLock(Of(p)->Real(), r);
        };
        f->methods.xFileControl = [](sqlite3_file* p, int op, void* a) {
            return Of(p)->Real()->pMethods->xFileControl(Of(p)->Real(), op, a);
        };
        f->methods.xSectorSize = [](sqlite3_file* p) { return Of(p)->Real()->pMethods->xSectorSize(Of(p)->Real()); };
        f->methods.xDeviceCharacteristics = [](sqlite3_file* p) {
            return Of(p)->Real()->pMethods->xDeviceCharacteristics(Of(p)->Real());
        };
        // The shared-memory methods exist only from version 2 and the fetch methods from version
        // 3, so each group is wrapped only where the real table has it.
        if (f->methods.iVersion >= 2) {
            f->methods.xShmMap = [](sqlite3_file* p, int pg, int sz, int ext, void volatile** mapped) {
                // Shared memory is mapped through the database file's handle, so it is the
                // database's own name that had to match.
                if (Of(p)->owner->Hits(Of(p), Fault::ShmUnreadable)) return SQLITE_IOERR_SHMOPEN;
                return Of(p)->Real()->pMethods->xShmMap(Of(p)->Real(), pg, sz, ext, mapped);
            };
            f->methods.xShmLock = [](sqlite3_file* p, int o, int n, int fl) {
                return Of(p)->Real()->pMethods->xShmLock(Of(p)->Real(), o, n, fl);
            };
            f->methods.xShmBarrier = [](sqlite3_file* p) { Of(p)->Real()->pMethods->xShmBarrier(Of(p)->Real()); };
            f->methods.xShmUnmap = [](sqlite3_file* p, int d) {
                return Of(p)->Real()->pMethods->xShmUnmap(Of(p)->Real(), d);
            };
        }
        if (f->methods.iVersion >= 3) {
            f->methods.xFetch = [](sqlite3_file* p, sqlite3_int64 o, int n, void** pp) {
                return Of(p)->Real()->pMethods->xFetch(Of(p)->Real(), o, n, pp);
            };
            f->methods.xUnfetch = [](sqlite3_file* p, sqlite3_int64 o, void* pp) {
                return Of(p)->Real()->pMethods->xUnfetch(Of(p)->Real(), o, pp);
            };
        }
        // Set last, when the table is complete; it points into the file's own header and so lives
        // as long as the file.
        out->pMethods = &f->methods;
        return SQLITE_OK;
    }

    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
    Fault fault_ = Fault::None;
    std::string target_;
};
