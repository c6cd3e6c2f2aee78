/*
 * Tests when the daily bonus is due, how the day counters move with it, and how LocalDateTime
 * reads and writes its text. CanShowDailyBonus compares the stored "lastTimeOpen" with a clock
 * that the fixture controls; when the bonus is due it also updates "retent_type" and reports user
 * properties, so asking is not free of effects. A test therefore prepares the login count, the
 * stored values and the clock before it asks.
 */
#include "game/GameFixture.h"
#include "game/core/GameplayVariables.h"

using engine::Preferences;
using game::LocalDateTime;
using game::UserConfig;

namespace {
struct DailyBonusTest : testing_support::GameFixture {
    LocalDateTime now{2025, 12, 18, 0, 1, 0};
    void SetUp() override {
        GameFixture::SetUp();
        // Reads the member on each call, so a test moves the clock by assigning to now.
        LocalDateTime::SetNowSource([this] { return now; });
        MakeServices();
        UserConfig::Instance().Init();
    }
    UserConfig& p() { return UserConfig::Instance(); }
};
}  // namespace

TEST_F(DailyBonusTest, FreshInstallIsDueWithoutLookingAtDates) {
    // Neither stored value counts on a fresh install: the unreadable date is passed over and the 9
    // is set back to 0.
    Preferences::SetString("lastTimeOpen", "garbage");
    Preferences::SetInt("retent_type", 9);
    EXPECT_TRUE(p().CanShowDailyBonus());
    EXPECT_EQ(Properties(),
              (std::vector<std::pair<std::string, std::string>>{{"days_playing", "1"}, {"retent_type", "0"}}));
    EXPECT_EQ(Preferences::GetInt("retent_type"), 0);
}

TEST_F(DailyBonusTest, DueOnceTheCalendarDateMoves) {
    struct Case {
        std::string stored;
        LocalDateTime today;
        bool due;
    };
    for (const Case& c : {Case{"12/17/2025 00:00:00", {2025, 12, 18, 0, 1, 0}, true},  // claimed 23:59, 00:01 next day
                          Case{"12/18/2025 00:00:00", {2025, 12, 18, 23, 59, 0}, false},  // claimed earlier today
                          Case{"12/25/2025 00:00:00", {2025, 12, 18, 12, 0, 0}, false},   // clock set back
                          Case{"12/31/2024 00:00:00", {2025, 1, 1, 0, 0, 0}, true},       // over a year end
                          Case{"2/28/2024 00:00:00", {2024, 3, 1, 8, 0, 0}, true}}) {     // leap day between
        SCOPED_TRACE(c.stored);
        // Leaves the fresh-install case, in which the stored date would not be looked at.
        p().SetDailyLogin(1);
        Preferences::SetString("lastTimeOpen", c.stored);
        // Reset for each case, because a due case adds its days to it.
        Preferences::SetInt("retent_type", 0);
        now = c.today;
        EXPECT_EQ(p().CanShowDailyBonus(), c.due);
        if (!c.due) {
            EXPECT_EQ(Preferences::GetInt("retent_type"), 0);
        }
        EXPECT_TRUE(Logged(c.stored));
    }
}

TEST_F(DailyBonusTest, ThreeDaysLaterAddsTheDaysAndReportsBothFigures) {
    p().SetDailyLogin(2);
    Preferences::SetInt("retent_type", 4);
    Preferences::SetString("lastTimeOpen", LocalDateTime{2025, 12, 15, 0, 0, 0}.ToText());
    EXPECT_EQ(Preferences::GetString("lastTimeOpen"), "12/15/2025 00:00:00");
    now = {2025, 12, 18, 9, 30, 0};
    EXPECT_TRUE(p().CanShowDailyBonus());
    // From December 15 to 18 is three days, so 4 becomes 7; the 9:30 in the clock adds nothing.
    EXPECT_EQ(Preferences::GetInt("retent_type"), 7);
    EXPECT_EQ(Properties(),
              (std::vector<std::pair<std::string, std::string>>{{"retent_type", "7"}, {"days_playing", "3"}}));
}

TEST_F(DailyBonusTest, MissingDateIsNotDue) {
    p().SetDailyLogin(3);
    // No stored date means not due, whereas a date that cannot be read counts as due.
    EXPECT_FALSE(p().CanShowDailyBonus());
}

TEST_F(DailyBonusTest, UnreadableDateCountsAsDueAndIsLogged) {
    p().SetDailyLogin(3);
    Preferences::SetInt("retent_type", 2);
    Preferences::SetString("lastTimeOpen", "17.12.2025 00:00");
    EXPECT_TRUE(p().CanShowDailyBonus());
    EXPECT_TRUE(Logged("Cannot read \"lastTimeOpen\" \"17.12.2025 00:00\"; the daily bonus counts as due"));
    // With no date to count from, one day is added: 2 becomes 3.
    EXPECT_EQ(Preferences::GetInt("retent_type"), 3);
}

TEST(LocalDateTime, TextRoundTripAndRefusals) {
    LocalDateTime d{2025, 12, 17, 0, 0, 0};
    EXPECT_EQ(d.ToText(), "12/17/2025 00:00:00");
    EXPECT_EQ(LocalDateTime::Parse("12/17/2025 00:00:00"), d);
    // Reading is more lenient than writing: single digits are accepted, and the time may be left
    // out as a whole.
    EXPECT_EQ(LocalDateTime::Parse("1/2/2026 3:04:05"), (LocalDateTime{2026, 1, 2, 3, 4, 5}));
    EXPECT_EQ(LocalDateTime::Parse("1/2/2026"), (LocalDateTime{2026, 1, 2, 0, 0, 0}));
    // Refused are an impossible month, day or hour, a two-digit year, a time without seconds and
    // any text after the time.
    for (const char* bad : {"", "13/01/2025 00:00:00", "02/30/2025 00:00:00", "12/17/25 00:00:00",
                            "12/17/2025 24:00:00", "12/17/2025 00:00", "12/17/2025 00:00:00 PM", "x"})
        EXPECT_FALSE(LocalDateTime::Parse(bad).has_value()) << bad;
}
