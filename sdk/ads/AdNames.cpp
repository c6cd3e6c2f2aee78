// Names of the sandbox's formats, error codes and events.
#include <utility>

#include "sdk/ads/AdEvent.h"

namespace sdk {

// AdSandbox also puts this text at the front of its unit keys, so no two formats may share one.
// The return after the switch serves only values outside the enumeration.
const char* ToString(AdFormat format) {
    switch (format) {
        case AdFormat::AppOpen:
            return "APPOPEN";
        case AdFormat::Banner:
            return "BANNER";
        case AdFormat::Interstitial:
            return "INTER";
        case AdFormat::Rewarded:
            return "REWARDED";
        case AdFormat::Mrec:
            return "MREC";
    }
    return "UNKNOWN";
}

// Spelled differently from ToString: Interstitial is "interstitial" here and "INTER" there, so the
// two are not interchangeable.
const char* SettingsName(AdFormat format) {
    switch (format) {
        case AdFormat::AppOpen:
            return "appOpen";
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::Mrec:
            return "mrec";
    }
    return "unknown";
}

namespace {
// One table serves both directions. A code left out of it would be written as "Unspecified", and
// its name could not be read back.
constexpr std::pair<AdErrorCode, const char*> kCodes[] = {
    {AdErrorCode::Unspecified, "Unspecified"},
    {AdErrorCode::NoFill, "NoFill"},
    {AdErrorCode::NetworkError, "NetworkError"},
    {AdErrorCode::NetworkTimeout, "NetworkTimeout"},
    {AdErrorCode::NoNetwork, "NoNetwork"},
    {AdErrorCode::NotInitialized, "NotInitialized"},
    {AdErrorCode::InvalidAdUnit, "InvalidAdUnit"},
    {AdErrorCode::FullScreenNotReady, "FullScreenNotReady"},
    {AdErrorCode::FullScreenAlreadyShowing, "FullScreenAlreadyShowing"},
    {AdErrorCode::DisplayFailed, "DisplayFailed"},
};
}  // namespace

// A code not found in the table falls back to the name of the default code.
const char* ToString(AdErrorCode code) {
    for (auto [c, name] : kCodes)
        if (c == code) return name;
    return "Unspecified";
}

// The match is exact, including case: "NoFill" is found, "nofill" is not. On failure out keeps its
// former value, so callers can set a default beforehand.
bool AdErrorCodeFromText(const std::string& text, AdErrorCode& out) {
    for (auto [c, name] : kCodes)
        if (text == name) {
            out = c;
            return true;
        }
    return false;
}

// AdSandbox::Emit uses these as the names of its log lines, so changing one changes what readers
// of the log must look for.
const char* ToString(AdEventKind kind) {
    switch (kind) {
        case AdEventKind::Loaded:
            return "loaded";
        case AdEventKind::LoadFailed:
            return "load_failed";
        case AdEventKind::Displayed:
            return "displayed";
        case AdEventKind::DisplayFailed:
            return "display_failed";
        case AdEventKind::Hidden:
            return "hidden";
        case AdEventKind::Clicked:
            return "clicked";
        case AdEventKind::RevenuePaid:
            return "revenue_paid";
        case AdEventKind::RewardReceived:
            return "reward_received";
        case AdEventKind::Expanded:
            return "expanded";
        case AdEventKind::Collapsed:
            return "collapsed";
    }
    return "unknown";
}

}  // namespace sdk
