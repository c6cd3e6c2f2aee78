// The level loop through the real executable, headless, from a fresh data folder:
// loading screen, game scene, level 1 won by its recorded solution, the win screen,
// Next, level 2 lost on purpose, the lose screen, replay.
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
using testing_support::ReadFile;
using testing_support::ReadLog;
using testing_support::ReadPrefs;
using testing_support::RunHeadless;

std::string TempDir() {
    static const std::string dir = testing_support::MakeTempDir("screens");
    return dir;
}

// The shipped assets with level 2 replaced by the losing fixture, so the test does not
// depend on how the authored level 2 is laid out.
std::string OverlayAssets(const std::string& dir) {
    namespace fs = std::filesystem;
    const fs::path real = fs::path(SNOUT_SOURCE_DIR) / "assets";
    const fs::path root = fs::path(dir) / "assets";
    fs::create_directories(root / "Levels");
    for (const auto& e : fs::directory_iterator(real)) {
        if (e.path().filename() != "Levels") fs::create_directory_symlink(e.path(), root / e.path().filename());
    }
    for (const auto& e : fs::directory_iterator(real / "Levels")) {
        const std::string name = e.path().filename().string();
        if (name.rfind("Level2.", 0) != 0) fs::create_symlink(e.path(), root / "Levels" / name);
    }
    fs::copy_file(fs::path(SNOUT_SOURCE_DIR) / "tests/game/ui/fixtures/Level2.json", root / "Levels/Level2.json");
    return root.string();
}

bool Shown(const nlohmann::json& l) { return l.contains("data") && l["data"].value("shown", false); }

constexpr const char* kWinMenu = "Game/Canvas/Menus/WinMenu/Buttons/NextBtn";
constexpr const char* kLoseReplay = "Game/Canvas/Menus/LoseMenu/Buttons/ReplayBtn";

}  // namespace

TEST(LevelLoop, StartUpWinNextLoseReplay) {
    const std::string dir = TempDir();
    const std::string assets = OverlayAssets(dir);
    const std::string solution = ReadFile(assets + "/Levels/Level1.solution.jsonl");
    ASSERT_FALSE(solution.empty()) << "level 1 has no recorded solution";
    // Level 2 here is a fixture with spikes right of the dog: this drag loses it.
    const std::string lose =
        "{\"press\": [-1.2, -0.6]}\n{\"move\": [0.2, -0.6], \"over\": 0.4}\n"
        "{\"move\": [1.6, -0.6], \"over\": 0.6}\n{\"wait\": 0.3}\n{\"release\": true}\n";
    std::ostringstream script;
    script << "{\"network\": \"on\"}\n"
           << "{\"until\": \"LoadLevel\", \"timeout\": 20}\n"
           << "{\"wait\": 1}\n"
           << solution << "{\"wait\": 4}\n"
           << "{\"click\": \"" << kWinMenu << "\"}\n"
           << "{\"until\": \"LoadLevel\", \"timeout\": 5}\n"
           // Past the end of the fade, as a player would wait for it.
           << "{\"wait\": 1.5}\n"
           << lose << "{\"wait\": 4}\n"
           << "{\"click\": \"" << kLoseReplay << "\"}\n"
           << "{\"until\": \"LoadLevel\", \"timeout\": 5}\n"
           << "{\"wait\": 1}\n";
    const std::string data = dir + "/data";
    const auto run = RunHeadless(SNOUT_EXE, dir, "loop", script.str(), "--data-dir " + data + " --assets " + assets);
    ASSERT_EQ(run.status, 0) << run.err;

    const auto lines = ReadLog(run.log);
    ASSERT_FALSE(lines.empty());
    // The loading scene first; the game scene after the 6 s title and the 2 s fill.
    const size_t startUp = Find(lines, 0, "scene", "StartUp");
    ASSERT_NE(startUp, std::string::npos);
    EXPECT_EQ(lines[startUp]["data"]["index"], 0);
    const size_t game = Find(lines, startUp, "scene", "Game");
    ASSERT_NE(game, std::string::npos);
    EXPECT_EQ(lines[game]["data"]["index"], 1);
    EXPECT_GE(lines[game]["t"].get<double>(), 8.0);

    const size_t level1 = Find(lines, game, "level", "Levels/Level1");
    ASSERT_NE(level1, std::string::npos);
    EXPECT_EQ(lines[level1]["data"]["level"], 1);
    const size_t won = Find(lines, level1, "event", "EndGame", [](const auto& l) { return l["data"] == true; });
    ASSERT_NE(won, std::string::npos);
    const size_t winShown = Find(lines, won, "menu", "WinMenu", Shown);
    ASSERT_NE(winShown, std::string::npos);
    // The win screen opens a second after the end, never before.
    EXPECT_GE(lines[winShown]["t"].get<double>() - lines[won]["t"].get<double>(), 1.0);
    const size_t settled =
        Find(lines, winShown, "menu", "WinMenu", [](const auto& l) { return l["data"].contains("progress"); });
    ASSERT_NE(settled, std::string::npos);
    EXPECT_EQ(lines[settled]["data"]["coins"], "+10");
    EXPECT_EQ(lines[settled]["data"]["progress"], "20%");
    EXPECT_FLOAT_EQ(lines[settled]["data"]["barWidth"].get<float>(), 100.0f);

    const size_t level2 = Find(lines, settled, "level", "Levels/Level2");
    ASSERT_NE(level2, std::string::npos);
    EXPECT_EQ(lines[level2]["data"]["level"], 2);
    EXPECT_NE(Find(lines, settled, "menu", "WinMenu",
                   [](const auto& l) { return !Shown(l) && !l["data"].contains("progress"); }),
              std::string::npos)
        << "Next left the win screen open";
    const size_t lost = Find(lines, level2, "event", "EndGame", [](const auto& l) { return l["data"] == false; });
    ASSERT_NE(lost, std::string::npos);
    const size_t loseShown = Find(lines, lost, "menu", "LoseMenu", Shown);
    ASSERT_NE(loseShown, std::string::npos);
    const size_t failLogged = Find(lines, lost, "analytics", "lose_level");
    ASSERT_NE(failLogged, std::string::npos);
    EXPECT_EQ(lines[failLogged]["data"]["parameters"][0]["value"], 2);
    // Replay loads the same level again, with the in-game menu.
    const size_t replay = Find(lines, loseShown, "level", "Levels/Level2");
    ASSERT_NE(replay, std::string::npos);
    EXPECT_NE(Find(lines, replay, "menu", "IngameMenu", Shown), std::string::npos);

    const auto prefs = ReadPrefs(data + "/prefs.db");
    ASSERT_FALSE(prefs.empty()) << "no profile in " << data;
    EXPECT_EQ(prefs.at("IsFirstOpen"), "1");
    EXPECT_EQ(prefs.at("coin"), "10");
    EXPECT_EQ(prefs.at("bestLevel"), "2");
    EXPECT_EQ(prefs.at("winLevel"), "1");
    ASSERT_TRUE(prefs.count("skinReward"));
    EXPECT_NE(prefs.at("skinReward"), "-1") << "the first win picks a reward skin";
}
