#pragma once
// The local date and time the game reads for its date rules (a daily bonus, days since
// the last visit). By default the system's; `--now` starts it elsewhere and the
// driver's "clock" step moves it, so date rules can be tested without waiting days.
// Once moved it runs on with the engine's unscaled clock (the fixed frame time when
// headless), so a run stays reproducible.
//
// Times are local civil seconds since 1970-01-01 00:00 on a calendar without time
// zones or daylight saving: every day is 86400 seconds.
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

class WallClock {
public:
    static int64_t NowLocal();
    // From now on the clock reads `localSeconds`, then runs on.
    static void Set(int64_t localSeconds);
    // Moves the clock (back with a negative amount), starting from now.
    static void Advance(int64_t seconds);
    // Back to the system clock.
    static void Reset();
    static bool Overridden();

    // "YYYY-MM-DD HH:MM:SS", "YYYY-MM-DDTHH:MM:SS" or "YYYY-MM-DD" (midnight).
    static std::optional<int64_t> Parse(const std::string& text);
    // "+3d", "-12h", "+90m", "+30s": a signed whole amount of days, hours, minutes
    // or seconds.
    static std::optional<int64_t> ParseShift(const std::string& text);
    // "YYYY-MM-DD HH:MM:SS".
    static std::string Format(int64_t localSeconds);

    // Calendar conversions, days since 1970-01-01.
    static int64_t DaysFromCivil(int64_t year, int month, int day);
    static void CivilFromDays(int64_t days, int& year, int& month, int& day);
};

}  // namespace engine
