#pragma once
// What the service knows about its last fetch call.
#include <chrono>
#include <string>

namespace sdk {

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };

const char* ToString(LastFetchStatus status);
const char* ToString(FetchFailureReason reason);

struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Error;
    // Until when fetching is refused after the server asked us to slow down.
    std::chrono::system_clock::time_point throttledEndTime{};
    std::chrono::system_clock::time_point fetchTime{};
    // The reason of the last failure in words (HTTP status, parse error).
    std::string lastError;
};

// The end time as local "MM/dd/yyyy HH:mm:ss".
std::string FormatTime(std::chrono::system_clock::time_point t);

}  // namespace sdk
