#pragma once
namespace sdk {

// The five kinds of advert the sandbox serves.
enum class AdFormat { AppOpen, Banner, Interstitial, Rewarded, Mrec };
constexpr int kAdFormatCount = 5;

// The format text an impression carries ("INTER", "REWARDED", ...).
const char* ToString(AdFormat format);
// The settings section of a format ("appOpen", "banner", "interstitial", "rewarded", "mrec").
const char* SettingsName(AdFormat format);
inline bool IsFullScreen(AdFormat f) {
    return f == AdFormat::AppOpen || f == AdFormat::Interstitial || f == AdFormat::Rewarded;
}

}  // namespace sdk
