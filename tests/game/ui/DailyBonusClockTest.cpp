// The daily bonus rules of the profile, black-box: the real executable, one data folder
// for a run of starts, the date set with --now and moved with the driver's "clock" step.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "RunLog.h"

namespace daily_bonus_clock_test {
namespace {

using testing_support::ReadFile;
using testing_support::ReadPrefs;
using testing_support::RunHeadless;

// The static is filled on the first call, so both tests in this process share one folder. They
// stay apart by their data subfolders ("data" and "bad-data") and run names.
std::string TempDir() {
    static const std::string dir = testing_support::MakeTempDir("clock");
    return dir;
}

// Whether the daily bonus opened in the run whose event log is `path`.
bool BonusShown(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        // A malformed line makes parse throw, which fails the test instead of being skipped.
        const auto j = nlohmann::json::parse(line);
        // The defaults let events without these keys pass by. The contains check must come before
        // j["data"], because indexing a const json object with a missing key is undefined.
        if (j.value("kind", "") == "menu" && j.value("name", "") == "DailyBonusMenu" && j.contains("data") &&
            j["data"].value("shown", false))
            return true;
    }
    // A log that cannot be opened also ends here, so the caller checks the exit status first.
    return false;
}

// One start of the executable and the profile expected after it. Rows build on each other, since
// all starts share a data folder; inserting or reordering one changes the expectations below it.
struct Start {
    const char* what;
    const char* now;    // --now, or null
    // Either a shift or a full date: 10:00 with "+12h" is 22:00 on the same day, so no calendar,
    // while "+1d" from 01-05 gives 01-06.
    const char* clock;  // a "clock" step before the game scene opens, or null
    bool shown;         // the calendar opens
    bool claim;
    // Counts claims, not consecutive days: the start three days later moves it from 2 to 3 without
    // a reset.
    int dailyLogin;  // after the run
    // Running total, not the day's reward: 50, then 50 + 75 = 125, then 125 + 100 = 225, up to
    // 1125 after day 7.
    int coin;
    // Month first, with the time cut to midnight. It stays at 01/09 in the rows after the seventh
    // claim.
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
        // Gives each start its own run name, "start1" to "start11".
        ++run;
        std::ostringstream script;
        script << "{\"network\": \"on\"}\n";
        // Moved during the 6 s title, before the game scene reads the date.
        if (s.clock) script << "{\"wait\": 1}\n{\"clock\": \"" << s.clock << "\"}\n";
        // The extra 1.5 s gives the calendar time to open before the click or the end of the
        // script.
        script << "{\"until\": \"LoadLevel\", \"timeout\": 20}\n{\"wait\": 1.5}\n";
        if (s.claim) script << "{\"click\": \"" << kClaim << "\"}\n{\"wait\": 3}\n";
        std::string args = "--data-dir " + data + " --assets " + SNOUT_SOURCE_DIR + "/assets";
        // Quoted because the date and time are separated by a space.
        if (s.now) args += std::string(" --now \"") + s.now + "\"";
        const auto started = RunHeadless(SNOUT_EXE, dir, "start" + std::to_string(run), script.str(), args);
        // Stops the whole test, since later rows depend on the profile this start leaves behind.
        ASSERT_EQ(started.status, 0) << started.err;
        EXPECT_EQ(BonusShown(started.log), s.shown);
        const auto prefs = ReadPrefs(data + "/prefs.db");
        // Preferences are compared as text, and a key never written counts as "0".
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
    // Each case spoils either the option or the step and leaves the other harmless, so the message
    // can be traced to one input.
    struct Case {
        const char* option;
        const char* step;
        const char* message;
    };
    // February 30 has the right format but is no real day; the numeric 3 checks the type of the
    // step's value, not its spelling.
    const Case cases[] = {
        {"--now \"2027-02-30 10:00:00\"", "{\"wait\": 0}", "--now needs a local time"},
        {"--now tomorrow", "{\"wait\": 0}", "--now needs a local time"},
        {"", "{\"clock\": \"+3 days\"}", "\"clock\" must be a shift"},
        {"", "{\"clock\": 3}", "\"clock\" must be a shift"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " " + c.step);
        const auto run = RunHeadless(SNOUT_EXE, dir, "bad-clock", std::string(c.step) + "\n",
                                     "--data-dir " + dir + "/bad-data " + c.option);
        EXPECT_EQ(run.status, 2);
        // Matches a part of the error output, so text around the message may change.
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

}  // namespace daily_bonus_clock_test
