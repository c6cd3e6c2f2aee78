#pragma once
// A local calendar date and time of day, the clock that gives "now" (replaceable by
// tests), and the invariant text form kept under "lastTimeOpen":
// "MM/dd/yyyy HH:mm:ss", for example 12/17/2025 00:00:00.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace game {

struct LocalDateTime {
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;

    static LocalDateTime Now();
    // Replaces the system clock (null: back to it).
    static void SetNowSource(std::function<LocalDateTime()> source);

    LocalDateTime Midnight() const { return {year, month, day, 0, 0, 0}; }
    // Seconds on a calendar without time zones or daylight saving, so two local
    // midnights are always a whole number of days apart.
    int64_t CivilSeconds() const;

    std::string ToText() const;
    // Accepts the text form above with one- or two-digit month, day and hour, and a
    // date alone (midnight). Empty for anything else or an impossible date.
    static std::optional<LocalDateTime> Parse(const std::string& text);

    bool operator==(const LocalDateTime&) const = default;
};

}  // namespace game
