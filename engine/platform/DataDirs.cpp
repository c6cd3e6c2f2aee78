/*
 * Picks the folder that holds the player's data and creates it when it is missing. ResolveDataDir
 * chooses the path from the explicit folder or the environment, DataDir passes it through Ensure,
 * and SubDir and PreferencesFile build on DataDir. The choice is worked out anew on each call, so
 * a folder set later changes later answers but not paths already handed out.
 */
#include "engine/platform/DataDirs.h"

#include <cstdlib>
#include <mutex>
#include <system_error>

#include "engine/core/Debug.h"

namespace engine {

namespace {
std::mutex g_mutex;
std::filesystem::path g_explicit;

// XDG says relative values are invalid and must be ignored.
std::filesystem::path AbsoluteEnv(const char* name) {
    const char* v = std::getenv(name);
    if (!v || !*v) return {};
    std::filesystem::path p(v);
    return p.is_absolute() ? p : std::filesystem::path{};
}
}  // namespace

void DataDirs::SetDataDir(const std::filesystem::path& dir) {
    std::lock_guard lock(g_mutex);
    // Made absolute at once, so a later change of the working folder cannot move it; an empty path
    // is kept, since ResolveDataDir reads that as no choice.
    g_explicit = dir.empty() ? dir : std::filesystem::absolute(dir);
}

std::filesystem::path DataDirs::ResolveDataDir() {
    {
        std::lock_guard lock(g_mutex);
        if (!g_explicit.empty()) return g_explicit;
    }
    if (auto xdg = AbsoluteEnv("XDG_DATA_HOME"); !xdg.empty()) return xdg / "snoutline";
    if (auto home = AbsoluteEnv("HOME"); !home.empty()) return home / ".local" / "share" / "snoutline";
    // No home at all (a bare service account): the working folder is all there is.
    return std::filesystem::current_path() / "snoutline-data";
}

bool DataDirs::Ensure(const std::filesystem::path& dir, std::string* error) {
    std::error_code ec;
    if (std::filesystem::is_directory(dir, ec)) return true;
    // The return value is ignored because it is also false for a folder that already exists, say
    // one another process made just now.
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir)) {
        if (error) *error = "cannot create folder " + dir.string() + ": " + (ec ? ec.message() : "not a folder");
        return false;
    }
    return true;
}

std::filesystem::path DataDirs::DataDir() {
    std::filesystem::path dir = ResolveDataDir();
    std::string err;
    if (!Ensure(dir, &err)) Debug::LogFault("DataDirs: " + err);
    return dir;
}

std::filesystem::path DataDirs::PreferencesFile() { return DataDir() / "prefs.db"; }

std::filesystem::path DataDirs::SubDir(const std::string& name) {
    std::filesystem::path dir = DataDir() / name;
    std::string err;
    if (!Ensure(dir, &err)) Debug::LogFault("DataDirs: " + err);
    return dir;
}

}  // namespace engine
