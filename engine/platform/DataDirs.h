#pragma once
// Where the player's data lives: profile (preferences), caches and logs. An explicit
// folder (--data-dir) wins; otherwise $XDG_DATA_HOME/snoutline, else
// ~/.local/share/snoutline. Folders are created on first use.
#include <filesystem>
#include <string>

namespace engine {

class DataDirs {
public:
    // Empty goes back to the user's data folder.
    static void SetDataDir(const std::filesystem::path& dir);
    // The data folder, created when missing (a failure is logged once; the path is
    // still returned so callers report their own error on the file they open).
    static std::filesystem::path DataDir();
    // The same without touching the file system.
    static std::filesystem::path ResolveDataDir();
    // The preferences database inside the data folder.
    static std::filesystem::path PreferencesFile();
    // A sub-folder of the data folder ("cache", "logs", ...), created when missing.
    static std::filesystem::path SubDir(const std::string& name);
    // Creates `dir` and its parents; false with a reason on failure.
    static bool Ensure(const std::filesystem::path& dir, std::string* error = nullptr);
};

}  // namespace engine
