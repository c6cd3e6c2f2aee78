// The economy through the real executable, headless: a profile a little short of the
// cheapest coin skin wins levels 1 and 2 by their recorded solutions, opens the skin shop
// from the win screen, buys and equips that skin, goes home and plays on. Checked on the
// event log and on prefs.db.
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

}  // namespace

TEST(ShopLoop, WinUntilASkinIsAffordableBuyItAndPlayInIt) {
    namespace fs = std::filesystem;
    const std::string dir = MakeTempDir("shop");
    const std::string data = dir + "/data";
    fs::create_directories(data);
    // The cheapest coin skin costs 500 (the husky, skin 2): two wins away.
    ASSERT_TRUE(Sql(data + "/prefs.db",
                    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
                    "INSERT INTO prefs VALUES('coin', 480);"));
    const std::string levels = std::string(SNOUT_SOURCE_DIR) + "/assets/Levels/";
    const std::string win1 = ReadFile(levels + "Level1.solution.jsonl");
    const std::string win2 = ReadFile(levels + "Level2.solution.jsonl");
    ASSERT_FALSE(win1.empty());
    ASSERT_FALSE(win2.empty());
    const std::string menus = "Game/Canvas/Menus/";
    auto click = [&](const std::string& path) { return "{\"click\": \"" + menus + path + "\"}\n"; };
    std::ostringstream script;
    // The first day's calendar is put away unclaimed (back), so no press of the levels'
    // solutions lands on its Claim button.
    script << "{\"network\": \"on\"}\n{\"until\": \"LoadLevel\", \"timeout\": 20}\n{\"wait\": 1}\n"
           << "{\"back\": true}\n{\"wait\": 1}\n"
           << win1 << "{\"wait\": 4}\n"
           << click("WinMenu/Buttons/NextBtn") << "{\"until\": \"LoadLevel\", \"timeout\": 5}\n{\"wait\": 1.5}\n"
           << win2 << "{\"wait\": 4}\n"
           << click("WinMenu/Buttons/SkinBtn") << "{\"wait\": 2}\n"
           << click("ShopSkinMenu/Scroll/Content/Skin2/BuyBtn")
           << "{\"wait\": 1}\n"
           // Skin 1 is an advert's: watched to the end it is granted (and worn), then the
           // husky is put back on.
           << click("ShopSkinMenu/Scroll/Content/Skin1/BuyBtn") << "{\"ad\": \"complete\", \"timeout\": 5}\n"
           << "{\"wait\": 1}\n"
           << click("ShopSkinMenu/Scroll/Content/Skin2/UseBtn") << "{\"wait\": 0.5}\n"
           << click("ShopSkinMenu/BackBtn") << "{\"wait\": 0.5}\n"
           << click("WinMenu/Buttons/BackBtn") << "{\"wait\": 2.5}\n"
           << click("MainMenu/PlayBtn") << "{\"until\": \"LoadLevel\", \"timeout\": 5}\n{\"wait\": 1}\n";
    const auto run = RunHeadless(SNOUT_EXE, dir, "shop", script.str(), "--data-dir " + data);
    ASSERT_EQ(run.status, 0) << run.err;

    const auto lines = ReadLog(run.log);
    const size_t level2 = Find(lines, 0, "level", "Levels/Level2");
    ASSERT_NE(level2, std::string::npos);
    const size_t shop = Find(lines, level2, "menu", "ShopSkinMenu", {{"shown", true}});
    ASSERT_NE(shop, std::string::npos) << "the win screen's skin button opened nothing";
    // Bought with the coins of the two wins: equipped at once, then the spend is announced.
    const size_t equip = Find(lines, shop, "event", "ChangeSkin", {0, 2});
    ASSERT_NE(equip, std::string::npos);
    ASSERT_NE(Find(lines, equip, "event", "SpendCoin"), std::string::npos);
    const size_t advert = Find(lines, equip, "event", "ChangeSkin", {0, 1});
    ASSERT_NE(advert, std::string::npos) << "the advert skin was not granted";
    EXPECT_NE(Find(lines, equip, "analytics", "reward_skin_1"), std::string::npos);
    ASSERT_NE(Find(lines, advert, "event", "ChangeSkin", {0, 2}), std::string::npos);
    // Closing the shop leaves the win screen, whose home button leads to the main menu.
    const size_t closed = Find(lines, equip, "menu", "ShopSkinMenu", {{"shown", false}});
    ASSERT_NE(closed, std::string::npos);
    const size_t mainShown = Find(lines, shop, "menu", "MainMenu", {{"shown", true}});
    ASSERT_NE(mainShown, std::string::npos);
    EXPECT_GT(mainShown, closed);
    const size_t home = Find(lines, closed, "skin", "MainMenu");
    ASSERT_NE(home, std::string::npos);
    EXPECT_EQ(lines[home]["data"]["skin"], "husky");
    // The next level is played in it.
    const size_t level3 = Find(lines, home, "level", "Levels/Level3");
    ASSERT_NE(level3, std::string::npos);
    const size_t dog = Find(lines, level3, "skin", "Dog");
    ASSERT_NE(dog, std::string::npos);
    EXPECT_EQ(lines[dog]["data"]["skin"], "husky");

    std::map<std::string, std::string> prefs;
    ASSERT_TRUE(Sql(data + "/prefs.db",
                    "SELECT key, value FROM prefs WHERE key IN ('coin', 'skinUsing', 'bestLevel', 'curLevel')",
                    &prefs));
    EXPECT_EQ(prefs["coin"], "0");
    EXPECT_EQ(prefs["skinUsing"], "2");
    EXPECT_EQ(prefs["bestLevel"], "3");
    fs::remove_all(dir);
}
