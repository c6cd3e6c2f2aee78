/*
 * Checks that WallClock turns date texts into seconds from 1970 and back, refuses impossible ones,
 * and keeps running once moved. The second test sets a time, steps an Engine across midnight, then
 * advances and resets the clock.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/WallClock.h"

using engine::WallClock;

TEST(WallClock, ParsesFormatsAndRefusesImpossibleTimes) {
    EXPECT_EQ(WallClock::Parse("1970-01-01 00:00:00"), 0);
    EXPECT_EQ(WallClock::Parse("2027-01-05"), WallClock::Parse("2027-01-05 00:00:00"));
    EXPECT_EQ(WallClock::Parse("2027-01-05T08:00:00"), WallClock::Parse("2027-01-05 08:00:00"));
    EXPECT_EQ(WallClock::Format(*WallClock::Parse("2028-02-29 23:59:59")), "2028-02-29 23:59:59");
    EXPECT_EQ(WallClock::Format(*WallClock::Parse("1969-12-31 12:00:00")), "1969-12-31 12:00:00");
    // 2027 is no leap year, so its 29 February is refused while 2028's parses above.
    for (const char* bad : {"2027-02-29 10:00:00", "2027-13-01", "2027-01-01 24:00:00", "2027-1-5", "tomorrow", ""})
        EXPECT_FALSE(WallClock::Parse(bad)) << bad;
    EXPECT_EQ(WallClock::ParseShift("+3d"), 3 * 86400);
    EXPECT_EQ(WallClock::ParseShift("-12h"), -12 * 3600);
    EXPECT_EQ(WallClock::ParseShift("+90m"), 90 * 60);
    for (const char* bad : {"3d", "+d", "+3w", "+3 d", "+"}) EXPECT_FALSE(WallClock::ParseShift(bad)) << bad;
}

TEST(WallClock, MovedClockRunsOnWithTheEngineAndResets) {
    engine::Engine e;
    WallClock::Set(*WallClock::Parse("2027-01-01 23:59:50"));
    for (int i = 0; i < 600; ++i) e.Step(1.0f / 60.0f);  // ten seconds of frames
    EXPECT_EQ(WallClock::Format(WallClock::NowLocal()), "2027-01-02 00:00:00");
    WallClock::Advance(3 * 86400);
    EXPECT_EQ(WallClock::Format(WallClock::NowLocal()), "2027-01-05 00:00:00");
    // The override is reached through static calls, not through e, so it has to be undone here
    // rather than left for later tests.
    WallClock::Reset();
    EXPECT_FALSE(WallClock::Overridden());
}
