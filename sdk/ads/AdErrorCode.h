#pragma once
#include <string>

namespace sdk {

// Why a load or a display failed. Analytics writes the symbolic name.
enum class AdErrorCode {
    Unspecified,
    NoFill,
    NetworkError,
    NetworkTimeout,
    NoNetwork,
    NotInitialized,
    InvalidAdUnit,
    FullScreenNotReady,
    FullScreenAlreadyShowing,
    DisplayFailed,
};

const char* ToString(AdErrorCode code);
// Reads a symbolic name; false when it names no code.
bool AdErrorCodeFromText(const std::string& text, AdErrorCode& out);

}  // namespace sdk
