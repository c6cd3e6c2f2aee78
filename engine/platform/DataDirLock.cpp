#include "engine/platform/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/platform/DataDirs.h"

namespace engine {

namespace {
pid_t ReadPid(int fd) {
    char buf[32] = {0};
    ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
    if (n <= 0) return 0;
    long v = std::strtol(buf, nullptr, 10);
    return v > 0 ? static_cast<pid_t>(v) : 0;
}
}  // namespace

std::unique_ptr<DataDirLock> DataDirLock::Acquire(const std::filesystem::path& dir, std::string& error) {
    std::string why;
    if (!DataDirs::Ensure(dir, &why)) {
        error = why;
        return nullptr;
    }
    std::unique_ptr<DataDirLock> lock(new DataDirLock());
    lock->file_ = dir / kFileName;
    lock->fd_ = ::open(lock->file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lock->fd_ < 0) {
        error = "cannot create " + lock->file_.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    if (::flock(lock->fd_, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        if (err == EWOULDBLOCK) {
            const pid_t owner = ReadPid(lock->fd_);
            error = "another copy of the game" +
                    (owner > 0 ? " (process " + std::to_string(owner) + ")" : std::string()) + " is using " +
                    dir.string() + "; close it first, or give this one its own --data-dir";
        } else {
            error = "cannot lock " + lock->file_.string() + ": " + std::strerror(err);
        }
        return nullptr;
    }
    lock->locked_ = true;
    // Ours now; whatever id the file still names belonged to a game that is gone.
    const pid_t previous = ReadPid(lock->fd_);
    if (previous > 0 && previous != ::getpid()) lock->stale_ = previous;
    const std::string text = std::to_string(::getpid()) + "\n";
    if (::ftruncate(lock->fd_, 0) != 0 ||
        ::pwrite(lock->fd_, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size())) {
        // The lock itself holds; only the note of who owns it is missing.
    }
    return lock;
}

DataDirLock::~DataDirLock() {
    if (fd_ < 0) return;
    // Emptied rather than removed: removing could race a copy starting just now,
    // which would lock a file no longer in the folder. Only the owner touches it.
    if (locked_ && ::ftruncate(fd_, 0) != 0) {
    }
    ::close(fd_);
}

}  // namespace engine
