/*
 * Pins how the data folder is chosen: an absolute XDG_DATA_HOME beats HOME, and an explicitly set
 * folder beats the HOME default. The explicit folder and the environment belong to the whole
 * process, so environment changes sit in scoped guards and both tests end by setting an empty
 * folder, which brings the environment lookup back. The second test works in a temporary folder
 * and checks that folders are created on demand.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "TempDir.h"
#include "engine/platform/DataDirs.h"

using namespace engine;

namespace {
// Sets or clears an environment variable for one scope.
struct EnvGuard {
    std::string name;
    // Stays empty if the variable was unset, which the destructor must tell apart from a variable
    // set to "".
    std::optional<std::string> old;
    EnvGuard(std::string n, const char* value) : name(std::move(n)) {
        // Copied into a string before the change below, because setenv may invalidate the pointer
        // from getenv.
        if (const char* v = std::getenv(name.c_str())) old = v;
        if (value)
            setenv(name.c_str(), value, 1);
        else
            unsetenv(name.c_str());
    }
    ~EnvGuard() {
        if (old)
            setenv(name.c_str(), old->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
};
}  // namespace

TEST(DataDirs, ResolutionOrder) {
    DataDirs::SetDataDir({});
    {
        EnvGuard xdg("XDG_DATA_HOME", "/xdg/data");
        EnvGuard home("HOME", "/home/pup");
        EXPECT_EQ(DataDirs::ResolveDataDir(), "/xdg/data/snoutline");
    }
    {
        // A relative XDG value is invalid and ignored.
        EnvGuard xdg("XDG_DATA_HOME", "relative/data");
        EnvGuard home("HOME", "/home/pup");
        EXPECT_EQ(DataDirs::ResolveDataDir(), "/home/pup/.local/share/snoutline");
    }
    {
        EnvGuard xdg("XDG_DATA_HOME", nullptr);
        EnvGuard home("HOME", "/home/pup");
        EXPECT_EQ(DataDirs::ResolveDataDir(), "/home/pup/.local/share/snoutline");
        DataDirs::SetDataDir("/explicit/dir");
        EXPECT_EQ(DataDirs::ResolveDataDir(), "/explicit/dir");
        DataDirs::SetDataDir({});
    }
}

TEST(DataDirs, ExplicitFolderIsCreatedWithItsSubFolders) {
    TempDir tmp;
    DataDirs::SetDataDir(tmp.path / "a" / "b");
    EXPECT_EQ(DataDirs::PreferencesFile(), tmp.path / "a" / "b" / "prefs.db");
    EXPECT_TRUE(std::filesystem::is_directory(tmp.path / "a" / "b"));
    EXPECT_TRUE(std::filesystem::is_directory(DataDirs::SubDir("cache")));
    std::string err;
    {
        std::FILE* f = std::fopen((tmp.path / "file").c_str(), "w");
        std::fclose(f);
    }
    // A plain file stands where a parent folder is needed, so creation must fail and the message
    // must name the path.
    EXPECT_FALSE(DataDirs::Ensure(tmp.path / "file" / "sub", &err));
    EXPECT_NE(err.find("file/sub"), std::string::npos) << err;
    DataDirs::SetDataDir({});
}
