// The decor rooms through the real executable, headless: a player at best level 7 wins
// level 7, takes the win screen's decor button, buys and equips the first sofa, goes
// back, declines the free offer the main menu makes, and sees the sofa in the room.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "RunLog.h"

namespace {

using testing_support::Find;
using testing_support::MakeTempDir;
using testing_support::ReadFile;
using testing_support::ReadLog;
using testing_support::RunHeadless;
using testing_support::Sql;

constexpr const char* kMenus = "Game/Canvas/Menus/";

}  // namespace

TEST(DecorRun, WinScreenDecorButtonToAnEquippedSofaBehindTheMainMenu) {
    const std::string dir = MakeTempDir("decor");
    const std::string data = dir + "/data";
    std::filesystem::create_directories(data);
    // Best level 7 with coins, the tutorial seen; all seven days of the calendar taken
    // long ago, so the bonus is due (arming the free offer) but has nothing to show.
    ASSERT_TRUE(Sql(data + "/prefs.db",
                    "CREATE TABLE prefs(key TEXT PRIMARY KEY, value);"
                    "INSERT INTO prefs VALUES('bestLevel', 7), ('coin', 1000),"
                    "('dailyLogin', 7), ('lastTimeOpen', '01/02/2020 00:00:00'), ('FirstShowTutDecor', 1);"));
    const std::string solution = ReadFile(std::string(SNOUT_SOURCE_DIR) + "/assets/Levels/Level7.solution.jsonl");
    ASSERT_FALSE(solution.empty());
    const std::string shot = dir + "/room.png";
    const std::string m = kMenus;
    std::ostringstream script;
    script << "{\"network\": \"on\"}\n{\"wait\": 10}\n"
           << "{\"click\": \"" << m << "MainMenu/PlayBtn\"}\n"
           << "{\"until\": \"LoadLevel\", \"timeout\": 5}\n{\"wait\": 1}\n"
           << solution << "{\"wait\": 4}\n"
           << "{\"click\": \"" << m << "WinMenu/Buttons/DecorBtn\"}\n{\"wait\": 2}\n"
           << "{\"click\": \"" << m << "DecorMenu/Board/Tabs/Tab0\"}\n{\"wait\": 1}\n"
           << "{\"click\": \"" << m << "DecorMenu/Board/Items/Content/DecorItemUI/BuyBtn\"}\n{\"wait\": 1}\n"
           << "{\"click\": \"" << m << "DecorMenu/BackBtn\"}\n{\"wait\": 1.5}\n"
           << "{\"click\": \"" << m << "TryDecorMenu/Board/BackBtn\"}\n{\"wait\": 1.5}\n"
           << "{\"screenshot\": \"" << shot << "\"}\n";
    const auto run = RunHeadless(SNOUT_EXE, dir, "decor", script.str(), "--data-dir " + data);
    ASSERT_EQ(run.status, 0) << run.err;

    const auto lines = ReadLog(run.log);
    const size_t win = Find(lines, 0, "menu", "WinMenu", {{"shown", true}});
    ASSERT_NE(win, std::string::npos);
    const size_t decor = Find(lines, win, "menu", "DecorMenu", {{"shown", true}});
    ASSERT_NE(decor, std::string::npos) << "the win screen's decor button opened no decor menu";
    EXPECT_NE(Find(lines, win, "menu", "WinMenu", {{"shown", false}}), std::string::npos);
    const size_t bought = Find(lines, decor, "analytics", "buy_decor_0_0");
    ASSERT_NE(bought, std::string::npos);
    const size_t changed = Find(lines, bought, "event", "ChangeDecor", nlohmann::json::array({0, 0}));
    ASSERT_NE(changed, std::string::npos);
    const size_t closed = Find(lines, changed, "menu", "DecorMenu", {{"shown", false}});
    ASSERT_NE(closed, std::string::npos);
    EXPECT_NE(Find(lines, closed, "menu", "MainMenu", {{"shown", true}}), std::string::npos);
    // Back on the main menu the free offer came (a level was played this run) and went.
    const size_t offer = Find(lines, closed, "menu", "TryDecorMenu", {{"shown", true}});
    ASSERT_NE(offer, std::string::npos);
    EXPECT_NE(Find(lines, offer, "menu", "TryDecorMenu", {{"shown", false}}), std::string::npos);

    std::map<std::string, std::string> prefs;
    ASSERT_TRUE(Sql(data + "/prefs.db", "SELECT key, value FROM prefs;", &prefs));
    EXPECT_EQ(prefs["decorItem1Using"], "0");
    EXPECT_EQ(prefs["coin"], "710");  // 1000 + 10 for the win - 300 for the sofa
    EXPECT_EQ(prefs["bestLevel"], "8");
    EXPECT_EQ(prefs["canShowTryDecor"], "0");
    EXPECT_TRUE(std::filesystem::exists(shot) && std::filesystem::file_size(shot) > 1000) << shot;
}
