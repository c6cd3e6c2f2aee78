/*
 * Converts between seconds, calendar fields and text for local dates. Now() takes a replaced
 * source if one is set and otherwise splits the engine's wall clock into fields. CivilSeconds()
 * goes the other way, through a day count, so that dates can be subtracted. Parse() reads what
 * ToText() writes, scanning left to right with a shared position and checking ranges only after
 * the shape is right.
 */
#include "game/profile/LocalDateTime.h"

#include <cstdio>
#include <ctime>

#include "engine/core/ProcessState.h"
#include "engine/core/WallClock.h"

namespace game {

namespace {
// The static sits inside the function so that it exists at first use, even during static
// initialisation.
std::function<LocalDateTime()>& Source() {
    static std::function<LocalDateTime()> source;
    return source;
}

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years run from March here, which puts the leap day at the end: January and February belong
    // to the year before.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first: -1 gives era -1, not 0.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year: 1 March is 0 and 1 January is 306. The unsigned wrap of -3
    // cancels out in the sum.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years hold 146097 days, and 719468 is the count from 1 March of year 0 to 1970-01-01,
    // which therefore gives 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

bool LeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
// The month indexes the table, so it must already be known to be 1..12.
int DaysInMonth(int y, int m) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && LeapYear(y) ? 29 : kDays[m - 1];
}

// Reads 1..maxDigits digits at text[pos].
bool Number(const std::string& text, size_t& pos, int minDigits, int maxDigits, int& out) {
    // Digits past maxDigits are left for the next Expect to refuse: in "012/" the month reads 01
    // and the slash test then meets 2.
    int digits = 0;
    out = 0;
    while (pos < text.size() && digits < maxDigits && text[pos] >= '0' && text[pos] <= '9') {
        out = out * 10 + (text[pos] - '0');
        ++pos;
        ++digits;
    }
    return digits >= minDigits;
}
bool Expect(const std::string& text, size_t& pos, char c) {
    if (pos < text.size() && text[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}
}  // namespace

LocalDateTime LocalDateTime::Now() {
    if (Source()) return Source()();
    // The engine's wall clock: the system's, unless --now or the driver moved it.
    const int64_t t = engine::WallClock::NowLocal();
    // Rounds down for times before 1970 too: t = -1 gives day -1 and rest 86399, that is 23:59:59.
    const int64_t days = t >= 0 ? t / 86400 : -((-t + 86399) / 86400);
    const int64_t rest = t - days * 86400;
    LocalDateTime d;
    engine::WallClock::CivilFromDays(days, d.year, d.month, d.day);
    d.hour = static_cast<int>(rest / 3600);
    d.minute = static_cast<int>(rest % 3600 / 60);
    d.second = static_cast<int>(rest % 60);
    return d;
}

void LocalDateTime::SetNowSource(std::function<LocalDateTime()> source) { Source() = std::move(source); }

int64_t LocalDateTime::CivilSeconds() const {
    return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 + hour * 3600 +
           minute * 60 + second;
}

std::string LocalDateTime::ToText() const {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", month, day, year, hour, minute, second);
    return buf;
}

std::optional<LocalDateTime> LocalDateTime::Parse(const std::string& raw) {
    // Surrounding blanks are forgiven; nothing else is.
    size_t b = raw.find_first_not_of(" \t");
    size_t e = raw.find_last_not_of(" \t");
    if (b == std::string::npos) return std::nullopt;
    std::string text = raw.substr(b, e - b + 1);
    LocalDateTime d;
    size_t pos = 0;
    if (!Number(text, pos, 1, 2, d.month) || !Expect(text, pos, '/') || !Number(text, pos, 1, 2, d.day) ||
        !Expect(text, pos, '/') || !Number(text, pos, 4, 4, d.year))
        return std::nullopt;
    // A date alone skips this block and keeps the default time of 00:00:00.
    if (pos < text.size()) {
        if (!Expect(text, pos, ' ') || !Number(text, pos, 1, 2, d.hour) || !Expect(text, pos, ':') ||
            !Number(text, pos, 2, 2, d.minute) || !Expect(text, pos, ':') || !Number(text, pos, 2, 2, d.second) ||
            pos != text.size())
            return std::nullopt;
    }
    // The month test must stay ahead of DaysInMonth, which would read outside its table for month
    // 0 or 13.
    if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > DaysInMonth(d.year, d.month) || d.hour > 23 ||
        d.minute > 59 || d.second > 59)
        return std::nullopt;
    return d;
}

}  // namespace game

namespace {
// Gives ProcessState a callback that drops a replaced clock; the constant exists only to make the
// registration run at start-up.
[[maybe_unused]] const bool kClockOwned =
    engine::ProcessState::Own("profile clock", [] { game::LocalDateTime::SetNowSource(nullptr); });
}  // namespace
