// Preferences in the page: SQLite in WebAssembly on the in-memory file system (the
// browser build's locking and journal settings), reopened with what was written, and
// the copy to lasting storage asked for after every committed write, never after a
// failed one.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/platform/MemoryPreferences.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/SqlitePreferences.h"
#include "engine/platform/internal/SyncedPreferences.h"

namespace engine {
namespace {

std::filesystem::path FreshFolder(const char* name) {
    std::filesystem::path dir = std::filesystem::path("/tmp") / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

TEST(WebPreferences, ReopenedDatabaseHoldsWhatWasWritten) {
    const auto file = FreshFolder("prefs-reopen") / "prefs.db";
    ASSERT_TRUE(Preferences::OpenDefault(file));
    EXPECT_TRUE(Preferences::SetInt("bestLevel", 7));
    EXPECT_TRUE(Preferences::SetFloat("musicVolume", 0.25f));
    EXPECT_TRUE(Preferences::SetString("skin", "Dalmatian \xe2\x9c\x93"));
    EXPECT_TRUE(Preferences::SetInt("gone", 1));
    EXPECT_TRUE(Preferences::DeleteKey("gone"));
    EXPECT_TRUE(Preferences::SetInt("bestLevel", 8));  // the later value wins
    Preferences::Use(nullptr);                         // closes the database, as leaving the page does

    std::string error;
    auto reopened = SqlitePreferences::Open(file, DefaultSqlitePreferencesSettings(), &error);
    ASSERT_TRUE(reopened) << error;
    EXPECT_TRUE(reopened->MovedAside().empty());
    EXPECT_EQ(reopened->GetInt("bestLevel"), 8);
    EXPECT_FLOAT_EQ(reopened->GetFloat("musicVolume"), 0.25f);
    EXPECT_EQ(reopened->GetString("skin"), "Dalmatian \xe2\x9c\x93");
    EXPECT_FALSE(reopened->HasKey("gone"));
    EXPECT_TRUE(reopened->DeleteAll());
    reopened.reset();
    auto emptied = SqlitePreferences::Open(file);
    ASSERT_TRUE(emptied);
    EXPECT_FALSE(emptied->HasKey("bestLevel"));
}

// A store whose writes fail, as a full or refused disk makes them.
class RefusingStore : public MemoryPreferences {
public:
    bool SetInt(const std::string&, int) override { return false; }
    bool DeleteAll() override { return false; }
};

TEST(WebPreferences, SyncFollowsEveryCommittedWriteOnly) {
    std::vector<std::string> synced;
    const auto file = FreshFolder("prefs-sync") / "prefs.db";
    auto db = SqlitePreferences::Open(file);
    ASSERT_TRUE(db);
    SyncedPreferences store(std::move(db), [&] { synced.push_back("sync"); });
    store.SetInt("coin", 3);
    store.SetFloat("f", 1.5f);
    store.SetString("s", "x");
    store.DeleteKey("s");
    store.DeleteAll();
    EXPECT_EQ(synced.size(), 5u);
    EXPECT_EQ(store.GetInt("coin"), 0);

    synced.clear();
    SyncedPreferences refusing(std::make_unique<RefusingStore>(), [&] { synced.push_back("sync"); });
    EXPECT_FALSE(refusing.SetInt("coin", 3));
    EXPECT_FALSE(refusing.DeleteAll());
    EXPECT_TRUE(synced.empty());
    EXPECT_TRUE(refusing.SetString("name", "x"));
    EXPECT_EQ(synced.size(), 1u);
}

}  // namespace
}  // namespace engine
