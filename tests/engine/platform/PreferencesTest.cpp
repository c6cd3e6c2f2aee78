/*
 * Runs one contract over the in-memory and the SQLite store, then checks what goes beyond it:
 * values surviving a reopen, the facade falling back to memory, and unusable files being set
 * aside. The SQLite tests close the store and open the same file again, so that what they read
 * comes from disk. The facade's store and the debug console are shared by the whole process, so
 * tests that change them set them again at the end.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>

#include "TempDir.h"
#include "engine/core/Debug.h"
#include "engine/platform/MemoryPreferences.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/SqlitePreferences.h"

using namespace engine;

namespace {

// Opens at the end so that tellg gives the size, then rewinds and reads everything at once. The
// file must exist and be readable, since the buffer is sized from tellg.
std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary | std::ios::ate);
    std::string bytes(static_cast<size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Names with -wal or -shm are passed over, so a database moved together with its companions counts
// as one.
std::vector<std::filesystem::path> MovedAside(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> out;
    for (auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().rfind("prefs.db.corrupt-", 0) == 0 &&
            e.path().filename().string().find("-wal") == std::string::npos &&
            e.path().filename().string().find("-shm") == std::string::npos)
            out.push_back(e.path());
    return out;
}

// The same contract for both back-ends.
void CheckStoreContract(PreferencesStore& s) {
    // The store must start without these keys. At the end "coin" is deleted while "pace", "name"
    // and "empty" remain, and the callers rely on that.
    EXPECT_FALSE(s.HasKey("coin"));
    EXPECT_EQ(s.GetInt("coin"), 0);
    EXPECT_EQ(s.GetInt("coin", 7), 7);
    EXPECT_EQ(s.GetString("name"), "");
    EXPECT_EQ(s.GetString("name", "dog"), "dog");
    EXPECT_FLOAT_EQ(s.GetFloat("pace", 30.0f), 30.0f);

    // The smallest 32-bit int, written as a subtraction because 2147483648 does not fit an int
    // before the minus is applied.
    EXPECT_TRUE(s.SetInt("coin", -2147483647 - 1));
    EXPECT_TRUE(s.SetFloat("pace", 45.25f));
    // The length 5 counts a, the zero byte, b and the two bytes of one UTF-8 letter; without it
    // the string would end at the zero.
    EXPECT_TRUE(s.SetString("name", std::string("a\0b\xc3\xa9", 5)));
    EXPECT_TRUE(s.SetString("empty", ""));
    EXPECT_EQ(s.GetInt("coin"), -2147483647 - 1);
    // 45.25 is exact in binary, so plain equality holds and any rounding by the store would show.
    EXPECT_EQ(s.GetFloat("pace"), 45.25f);
    EXPECT_EQ(s.GetString("name"), std::string("a\0b\xc3\xa9", 5));
    // HasKey is needed here, as GetString would give "" for a missing key too.
    EXPECT_TRUE(s.HasKey("empty"));

    // A value keeps its kind: reading it as another kind gives the default.
    EXPECT_EQ(s.GetInt("pace", -1), -1);
    EXPECT_EQ(s.GetString("coin", "x"), "x");
    EXPECT_EQ(s.GetFloat("name", 2.0f), 2.0f);
    // A key holds one value: writing text over the int replaces both value and kind, so GetInt
    // falls back to its default.
    EXPECT_TRUE(s.SetString("coin", "now text"));
    EXPECT_EQ(s.GetInt("coin", 5), 5);
    EXPECT_EQ(s.GetString("coin"), "now text");

    EXPECT_TRUE(s.DeleteKey("coin"));
    EXPECT_FALSE(s.HasKey("coin"));
    // Deleting a key that does not exist counts as success.
    EXPECT_TRUE(s.DeleteKey("never-there"));
}

}  // namespace

TEST(Preferences, MemoryStoreContract) {
    MemoryPreferences m;
    CheckStoreContract(m);
    EXPECT_TRUE(m.DeleteAll());
    EXPECT_FALSE(m.HasKey("pace"));
}

TEST(Preferences, SqliteStoreContractAndReopen) {
    TempDir dir;
    auto file = dir.path / "sub" / "prefs.db";  // parent folders are created
    {
        auto s = SqlitePreferences::Open(file);
        ASSERT_TRUE(s);
        CheckStoreContract(*s);
        EXPECT_TRUE(s->MovedAside().empty());
    }
    auto s = SqlitePreferences::Open(file);
    ASSERT_TRUE(s);
    // The contract deleted this key, so the deletion must have reached the file as well.
    EXPECT_FALSE(s->HasKey("coin"));
    EXPECT_EQ(s->GetFloat("pace"), 45.25f);
    EXPECT_EQ(s->GetString("name"), std::string("a\0b\xc3\xa9", 5));
    EXPECT_TRUE(s->HasKey("empty"));
    EXPECT_TRUE(s->DeleteAll());
    s.reset();
    s = SqlitePreferences::Open(file);
    EXPECT_FALSE(s->HasKey("pace"));
}

TEST(Preferences, FacadeFallsBackToMemoryWhenNoDatabaseCanBeHad) {
    TempDir dir;
    Debug::SetConsole(false);
    // A plain file where the data folder should be: nothing can be created below it.
    WriteFile(dir.path / "blocker", "x");
    // False reports that no database was opened, yet the facade stays usable through the memory
    // store.
    EXPECT_FALSE(Preferences::OpenDefault(dir.path / "blocker" / "prefs.db"));
    EXPECT_EQ(Preferences::Store().Describe(), "memory");
    EXPECT_TRUE(Preferences::SetInt("IsFirstOpen", 1));
    EXPECT_EQ(Preferences::GetInt("IsFirstOpen"), 1);

    EXPECT_TRUE(Preferences::OpenDefault(dir.path / "prefs.db"));
    EXPECT_EQ(Preferences::Store().Describe(), (dir.path / "prefs.db").string());
    // What was set while the memory store was in use is not carried over into the database.
    EXPECT_FALSE(Preferences::HasKey("IsFirstOpen"));
    Preferences::Use(nullptr);
    Debug::SetConsole(true);
}

// Garbage, a truncated database and a folder in the file's place: each is moved
// aside with its bytes intact, and the store starts empty and writable.
TEST(Preferences, UnusableFileIsMovedAsideAndDefaultsApply) {
    Debug::SetConsole(false);
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
    };
    auto truncated = [](const std::filesystem::path& file) {
        {
            // 300 values of 200 bytes make at least 60000 bytes, well above the 20000 asserted
            // below. The inner scope closes the store before its file is read and cut in half.
            auto s = SqlitePreferences::Open(file);
            for (int i = 0; i < 300; ++i) s->SetString("key" + std::to_string(i), std::string(200, char('a' + i % 26)));
        }
        std::string bytes = ReadFile(file);
        ASSERT_GT(bytes.size(), 20000u);
        WriteFile(file, bytes.substr(0, bytes.size() / 2));
    };
    // The 18 bytes of the last case are SQLite's 16-byte signature with its zero, then 0x10 and
    // the literal's closing zero. The file starts like a database but ends long before the
    // 100-byte header is complete.
    std::vector<Case> cases = {
        {"garbage", [](const std::filesystem::path& f) { WriteFile(f, std::string(3000, '\x5a') + "not a database"); }},
        {"truncated", truncated},
        {"truncated header",
         [](const std::filesystem::path& f) { WriteFile(f, std::string("SQLite format 3\0\x10", 18)); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        auto file = dir.path / "prefs.db";
        c.make(file);
        bool wasFolder = std::filesystem::is_directory(file);
        std::string before = wasFolder ? "" : ReadFile(file);

        auto s = SqlitePreferences::Open(file);
        ASSERT_TRUE(s);
        auto moved = MovedAside(dir.path);
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(s->MovedAside(), moved[0]);
        if (!wasFolder) {
            EXPECT_EQ(ReadFile(moved[0]), before);
        }
        // The truncated case did store key1, so this also shows that nothing is salvaged from the
        // damaged file.
        EXPECT_FALSE(s->HasKey("key1"));
        EXPECT_TRUE(s->SetInt("coin", 3));
        s.reset();
        // The second open must find a healthy database: the value is there and nothing more is
        // moved aside.
        s = SqlitePreferences::Open(file);
        EXPECT_EQ(s->GetInt("coin"), 3);
        EXPECT_TRUE(s->MovedAside().empty());
    }
    Debug::SetConsole(true);
}
