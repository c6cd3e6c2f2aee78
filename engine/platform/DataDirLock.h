#pragma once
// One running game owns a data folder: a second copy on the same profile would
// overwrite the first one's progress with its own stale values. The owner holds an
// advisory lock on "<folder>/snoutline.lock", which names its process id; the lock
// dies with its process, so a file left by a killed game is a stale lock and is
// simply taken over.
//
//   std::string why;
//   auto lock = DataDirLock::Acquire(DataDirs::DataDir(), why);
//   if (!lock) { /* another copy runs: say `why` and exit */ }
#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class DataDirLock {
public:
    static constexpr const char* kFileName = "snoutline.lock";

    // Null with a message naming the folder (and the owner's process id) when another
    // process holds the folder or the lock file cannot be made.
    static std::unique_ptr<DataDirLock> Acquire(const std::filesystem::path& dir, std::string& error);
    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    const std::filesystem::path& File() const { return file_; }
    // The process id a stale lock named when it was taken over; 0 when there was none.
    pid_t TookOverFrom() const { return stale_; }

private:
    DataDirLock() = default;
    std::filesystem::path file_;
    int fd_ = -1;
    bool locked_ = false;
    pid_t stale_ = 0;
};

}  // namespace engine
