/*
 * Turns fetch states and failure reasons into their names, and a time point into local calendar
 * text.
 */
#include "sdk/remoteconfig/ConfigInfo.h"

#include <cstdio>
#include <ctime>

namespace sdk {

const char* ToString(LastFetchStatus status) {
    switch (status) {
        case LastFetchStatus::Success:
            return "Success";
        case LastFetchStatus::Failure:
            return "Failure";
        case LastFetchStatus::Pending:
            return "Pending";
    }
    // Reached only by a number cast to the enum that matches no enumerator; with no default label,
    // compilers can warn about a forgotten one.
    return "Unknown";
}

const char* ToString(FetchFailureReason reason) {
    switch (reason) {
        case FetchFailureReason::Invalid:
            return "Invalid";
        case FetchFailureReason::Throttled:
            return "Throttled";
        case FetchFailureReason::Error:
            return "Error";
    }
    return "Unknown";
}

std::string FormatTime(std::chrono::system_clock::time_point t) {
    std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    localtime_r(&tt, &tm);
    char buf[40];
    // tm counts months from 0 and years from 1900: tm_mon 0 with tm_year 125 prints month 01 of
    // 2025.
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", tm.tm_mon + 1, tm.tm_mday, tm.tm_year + 1900,
                  tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

}  // namespace sdk
