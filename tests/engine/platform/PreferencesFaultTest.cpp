// A healthy profile that cannot be written is kept, never replaced: full disk,
// another user's file, an unreadable -shm (faults injected through an SQLite VFS).
#include <gtest/gtest.h>

#include <fstream>

#include "FaultyVfs.h"
#include "TempDir.h"
#include "engine/core/Debug.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/SqlitePreferences.h"

using namespace engine;

namespace {
std::string Bytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
bool AnythingMovedAside(const std::filesystem::path& dir) {
    for (auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().find(".corrupt-") != std::string::npos) return true;
    return false;
}
}  // namespace

TEST(PreferencesFaults, AHealthyFileThatCannotBeWrittenIsKeptAndSavedOnceItCanBe) {
    Debug::SetConsole(false);
    struct Case {
        const char* name;
        FaultyVfs::Fault fault;
        bool readable;  // the run sees the stored progress (and may save over it later)
    };
    const Case cases[] = {
        {"full disk", FaultyVfs::Fault::DiskFull, true},
        {"read-only file of another user", FaultyVfs::Fault::NoWriteAccess, true},
        {"unreadable -shm", FaultyVfs::Fault::ShmUnreadable, true},
        {"no access at all", FaultyVfs::Fault::NoAccess, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const auto file = dir.path / "prefs.db";
        {
            auto s = SqlitePreferences::Open(file);
            ASSERT_TRUE(s);
            s->SetInt("bestLevel", 51);
            s->SetInt("coin", 650);
        }
        const std::string before = Bytes(file);
        int told = 0;
        Preferences::ResetUnsaved();
        Preferences::SetUnsavedHandler([&](const std::string&) { ++told; });
        FaultyVfs vfs;
        vfs.Set(c.fault, file.string());

        auto s = SqlitePreferences::Open(file);
        ASSERT_TRUE(s);
        EXPECT_FALSE(AnythingMovedAside(dir.path));
        EXPECT_EQ(s->GetInt("bestLevel"), c.readable ? 51 : 0);
        EXPECT_EQ(s->GetInt("coin"), c.readable ? 650 : 0);
        EXPECT_FALSE(s->SetInt("coin", 660));
        EXPECT_FALSE(s->SetInt("bestLevel", 52));
        EXPECT_EQ(s->GetInt("coin"), 660);  // the run goes on with its values
        EXPECT_TRUE(s->Unsaved());
        EXPECT_EQ(told, 1);  // the player hears of it once
        EXPECT_EQ(Bytes(file), before);

        // Space freed, rights mended: the next write saves everything still unsaved,
        // unless the run never saw what the file holds.
        vfs.Clear();
        EXPECT_EQ(s->SetInt("skinUsing", 3), c.readable);
        s.reset();
        auto after = SqlitePreferences::Open(file);
        ASSERT_TRUE(after);
        EXPECT_EQ(after->GetInt("coin"), c.readable ? 660 : 650);
        EXPECT_EQ(after->GetInt("bestLevel"), c.readable ? 52 : 51);
        EXPECT_EQ(after->GetInt("skinUsing", -1), c.readable ? 3 : -1);
        EXPECT_EQ(told, 1);
        Preferences::SetUnsavedHandler(nullptr);
    }
    Preferences::ResetUnsaved();
}

TEST(PreferencesFaults, AFolderInThePlaceOfTheFileIsLeftAlone) {
    Debug::SetConsole(false);
    TempDir dir;
    const auto file = dir.path / "prefs.db";
    std::filesystem::create_directory(file);
    std::ofstream(file / "keep.txt") << "mine";
    Preferences::ResetUnsaved();
    auto s = SqlitePreferences::Open(file);
    ASSERT_TRUE(s);
    EXPECT_FALSE(AnythingMovedAside(dir.path));
    EXPECT_FALSE(s->SetInt("coin", 5));
    EXPECT_EQ(s->GetInt("coin"), 5);
    EXPECT_TRUE(Preferences::SavingFailed());
    EXPECT_EQ(Bytes(file / "keep.txt"), "mine");
    Preferences::ResetUnsaved();
}
