/*
 * Keeps local date and time as a plain count of seconds, read either from the system or from a
 * clock that was moved. Set stores a base and the running clock's reading at that moment, NowLocal
 * adds what has run since, and Advance combines the two. System reads, Parse and Format share the
 * two civil-day conversions, so they agree on one calendar. The state is process-wide, and the
 * constant at the end hands its reset to ProcessState.
 */
#include "engine/core/WallClock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"

namespace engine {

namespace {
// `base` and `since` only make sense as a pair: base 1000 set at 5.0 reads 1002 when the running
// clock shows 7.9.
struct State {
    bool overridden = false;
    int64_t base = 0;  // local seconds at `since`
    double since = 0;  // the running clock when `base` was set
};
State& Clock() {
    static State s;
    return s;
}

// What the moved clock runs on: the engine's unscaled clock when there is an engine.
double Running() {
    if (Engine* e = Engine::CurrentOrNull()) return e->UnscaledTime();
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Folds the zone's broken-down time back into seconds, so the result differs from `t` by the
// zone's offset. tm_year counts from 1900 and tm_mon from 0.
int64_t SystemLocal() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return WallClock::DaysFromCivil(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday) * 86400 + tm.tm_hour * 3600 +
           tm.tm_min * 60 + tm.tm_sec;
}

// Takes digits alone, no sign or space. `out` may hold a partial number after a failure.
bool Digits(const std::string& s, size_t pos, size_t n, int& out) {
    if (pos + n > s.size()) return false;
    out = 0;
    for (size_t i = pos; i < pos + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}
}  // namespace

// Years are counted from March, which puts the leap day last, in eras of 400 years (146097 days).
// For 1970-01-01: y 1969, era 4, yoe 369, doy 306, doe 135080, and 584388 + 135080 - 719468 = 0.
int64_t WallClock::DaysFromCivil(int64_t y, int m, int d) {
    y -= m <= 2;
    // Division truncates toward zero, so a negative year is shifted first to round down; yoe then
    // stays within 0 to 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const auto um = static_cast<unsigned>(m), ud = static_cast<unsigned>(d);
    const unsigned doy = (153 * (um + (um > 2 ? -3 : 9)) + 2) / 5 + ud - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void WallClock::CivilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing. The era's last day, 146096, gives (146096 - 100 + 4
    // - 1) / 365 = 399, not 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(y + (month <= 2));
}

int64_t WallClock::NowLocal() {
    const State& s = Clock();
    if (!s.overridden) return SystemLocal();
    return s.base + static_cast<int64_t>(Running() - s.since);
}

void WallClock::Set(int64_t localSeconds) {
    State& s = Clock();
    s.overridden = true;
    s.base = localSeconds;
    s.since = Running();
}

void WallClock::Advance(int64_t seconds) { Set(NowLocal() + seconds); }

void WallClock::Reset() { Clock() = State{}; }

bool WallClock::Overridden() { return Clock().overridden; }

std::optional<int64_t> WallClock::Parse(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
    if (text.size() != 10 && text.size() != 19) return std::nullopt;
    if (!Digits(text, 0, 4, y) || text[4] != '-' || !Digits(text, 5, 2, mo) || text[7] != '-' || !Digits(text, 8, 2, d))
        return std::nullopt;
    if (text.size() == 19) {
        if ((text[10] != ' ' && text[10] != 'T') || !Digits(text, 11, 2, h) || text[13] != ':' ||
            !Digits(text, 14, 2, mi) || text[16] != ':' || !Digits(text, 17, 2, sec))
            return std::nullopt;
    }
    if (mo < 1 || mo > 12 || d < 1 || h > 23 || mi > 59 || sec > 59) return std::nullopt;
    // An impossible day (February 30) does not survive the round trip.
    int ry = 0, rm = 0, rd = 0;
    // 2023-02-30 comes back as March 2 and is refused.
    const int64_t days = DaysFromCivil(y, mo, d);
    CivilFromDays(days, ry, rm, rd);
    if (ry != y || rm != mo || rd != d) return std::nullopt;
    return days * 86400 + h * 3600 + mi * 60 + sec;
}

std::optional<int64_t> WallClock::ParseShift(const std::string& text) {
    if (text.size() < 3 || (text[0] != '+' && text[0] != '-')) return std::nullopt;
    int64_t n = 0;
    size_t i = 1;
    for (; i + 1 < text.size(); ++i) {
        // Checking `n` before it grows keeps it near 10^10 at most, so the product with 86400 fits
        // in 64 bits.
        if (text[i] < '0' || text[i] > '9' || n > 1000000000) return std::nullopt;
        n = n * 10 + (text[i] - '0');
    }
    if (i == 1) return std::nullopt;
    int64_t unit = 0;
    switch (text.back()) {
        case 'd':
            unit = 86400;
            break;
        case 'h':
            unit = 3600;
            break;
        case 'm':
            unit = 60;
            break;
        case 's':
            unit = 1;
            break;
        default:
            return std::nullopt;
    }
    return (text[0] == '-' ? -n : n) * unit;
}

std::string WallClock::Format(int64_t t) {
    // Rounds down for negative times, so `rest` is never negative: -1 gives day -1 and 86399
    // seconds, 1969-12-31 23:59:59.
    int64_t days = t >= 0 ? t / 86400 : -((-t + 86399) / 86400);
    int64_t rest = t - days * 86400;
    int y = 0, m = 0, d = 0;
    CivilFromDays(days, y, m, d);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, m, d, static_cast<int>(rest / 3600),
                  static_cast<int>(rest % 3600 / 60), static_cast<int>(rest % 60));
    return buf;
}

}  // namespace engine

namespace {
[[maybe_unused]] const bool kWallClockOwned =
    engine::ProcessState::Own("wall clock", [] { engine::WallClock::Reset(); });
}  // namespace
