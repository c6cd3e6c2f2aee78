// The daily bonus rules of the profile, black-box: the real executable, one data folder
// for a run of starts, the date set with --now and moved with the driver's "clock" step.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "game/ui/RunLog.h"

namespace daily_bonus_clock_test {
namespace {

using testing_support::ReadFile;
using testing_support::ReadPrefs;

std::string TempDir() {
    static const std::string dir = [] {
        std::string tmpl = ::testing::TempDir() + "/snout-clock-XXXXXX";
        char* made = mkdtemp(tmpl.data());
        return std::string(made ? made : ::testing::TempDir().c_str());
    }();
    return dir;
}

// Whether the daily bonus opened in the run whose event log is `path`.
bool BonusShown(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        const auto j = nlohmann::json::parse(line);
        if (j.value("kind", "") == "menu" && j.value("name", "") == "DailyBonusMenu" && j.contains("data") &&
            j["data"].value("shown", false))
            return true;
    }
    return false;
}

struct Start {
    const char* what;
    const char* now;    // --now, or null
    const char* clock;  // a "clock" step before the game scene opens, or null
    bool shown;         // the calendar opens
    bool claim;
    int dailyLogin;  // after the run
    int coin;
    const char* lastTimeOpen;
};

constexpr const char* kClaim = "Game/Canvas/Menus/DailyBonusMenu/Popup/ClaimBtn";

}  // namespace

TEST(DailyBonusClock, TheCalendarFollowsTheDateAcrossStarts) {
    const std::string dir = TempDir();
    const std::string data = dir + "/data";
    // Coins of days 1-7: 50, 75, 100, 150, 200, 250, 300.
    const Start starts[] = {
        {"fresh profile", "2027-01-01 10:00:00", nullptr, true, true, 1, 50, "01/01/2027 00:00:00"},
        {"claimed today", "2027-01-01 10:00:00", "+12h", false, false, 1, 50, "01/01/2027 00:00:00"},
        {"next day, just after midnight", "2027-01-01 23:59:00", "2027-01-02 00:00:05", true, true, 2, 125,
         "01/02/2027 00:00:00"},
        {"three days later", "2027-01-05 09:30:00", nullptr, true, true, 3, 225, "01/05/2027 00:00:00"},
        {"same day again", nullptr, "2027-01-05 20:00:00", false, false, 3, 225, "01/05/2027 00:00:00"},
        {"day 4", "2027-01-05 09:30:00", "+1d", true, true, 4, 375, "01/06/2027 00:00:00"},
        {"day 5", "2027-01-07 09:30:00", nullptr, true, true, 5, 575, "01/07/2027 00:00:00"},
        {"day 6", "2027-01-08 09:30:00", nullptr, true, true, 6, 825, "01/08/2027 00:00:00"},
        {"day 7", "2027-01-09 09:30:00", nullptr, true, true, 7, 1125, "01/09/2027 00:00:00"},
        {"after the seventh day", "2027-01-10 09:30:00", nullptr, false, false, 7, 1125, "01/09/2027 00:00:00"},
        {"a month later", "2027-02-10 09:30:00", nullptr, false, false, 7, 1125, "01/09/2027 00:00:00"},
    };
    int run = 0;
    for (const Start& s : starts) {
        SCOPED_TRACE(s.what);
        ++run;
        std::ostringstream script;
        script << "{\"network\": \"on\"}\n";
        // Moved during the 6 s title, before the game scene reads the date.
        if (s.clock) script << "{\"wait\": 1}\n{\"clock\": \"" << s.clock << "\"}\n";
        script << "{\"until\": \"LoadLevel\", \"timeout\": 20}\n{\"wait\": 1.5}\n";
        if (s.claim) script << "{\"click\": \"" << kClaim << "\"}\n{\"wait\": 3}\n";
        const std::string scriptFile = dir + "/start" + std::to_string(run) + ".jsonl";
        const std::string log = dir + "/events" + std::to_string(run) + ".jsonl";
        const std::string err = dir + "/stderr" + std::to_string(run) + ".txt";
        std::ofstream(scriptFile) << script.str();
        std::string cmd = std::string(SNOUT_EXE) + " --headless --script " + scriptFile + " --event-log " + log +
                          " --data-dir " + data + " --assets " + SNOUT_SOURCE_DIR + "/assets";
        if (s.now) cmd += std::string(" --now \"") + s.now + "\"";
        cmd += " 2>" + err;
        const int raw = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(raw));
        ASSERT_EQ(WEXITSTATUS(raw), 0) << ReadFile(err);
        EXPECT_EQ(BonusShown(log), s.shown);
        const auto prefs = ReadPrefs(data + "/prefs.db");
        EXPECT_EQ(prefs.count("dailyLogin") ? prefs.at("dailyLogin") : "0", std::to_string(s.dailyLogin));
        EXPECT_EQ(prefs.count("coin") ? prefs.at("coin") : "0", std::to_string(s.coin));
        EXPECT_EQ(prefs.count("lastTimeOpen") ? prefs.at("lastTimeOpen") : "", s.lastTimeOpen);
        // Owned dog skins as the profile packs them: 0 from the start, 1 from day 7.
        EXPECT_EQ(prefs.count("skinOwned") ? prefs.at("skinOwned") : "",
                  s.dailyLogin == 7 ? "AQAAAAABAAAA" : "AQAAAAA=");
    }
}

TEST(DailyBonusClock, BadNowAndClockAreRefusedWithStatusTwo) {
    const std::string dir = TempDir();
    const std::string scriptFile = dir + "/bad-clock.jsonl";
    const std::string err = dir + "/bad-clock.txt";
    struct Case {
        const char* option;
        const char* step;
        const char* message;
    };
    const Case cases[] = {
        {"--now \"2027-02-30 10:00:00\"", "{\"wait\": 0}", "--now needs a local time"},
        {"--now tomorrow", "{\"wait\": 0}", "--now needs a local time"},
        {"", "{\"clock\": \"+3 days\"}", "\"clock\" must be a shift"},
        {"", "{\"clock\": 3}", "\"clock\" must be a shift"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " " + c.step);
        std::ofstream(scriptFile) << c.step << "\n";
        const std::string cmd = std::string(SNOUT_EXE) + " --headless --script " + scriptFile + " --data-dir " + dir +
                                "/bad-data " + c.option + " 2>" + err;
        const int raw = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(raw));
        EXPECT_EQ(WEXITSTATUS(raw), 2);
        EXPECT_NE(ReadFile(err).find(c.message), std::string::npos) << ReadFile(err);
    }
}

}  // namespace daily_bonus_clock_test
