#pragma once
// The ad network stand-in. It loads test adverts with the latency, fill rate and
// failures its settings give, shows full-screen ones (app-open, interstitial,
// rewarded) over the game with a close control, and banners and MRECs at the bottom
// centre of the window. Events go to the listeners of each format on the main thread
// (inside a frame) and to the event log as kind "ad".
//
// Everything is keyed by format and ad unit identifier (one identifier may serve two
// formats). The sandbox keeps
// its state across engines; its clock is the current engine's unscaled frame time,
// counted only while the application is in the foreground.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "sdk/ads/AdEvent.h"
#include "sdk/ads/AdSandboxSettings.h"

namespace engine {
struct Viewport;
}  // namespace engine

namespace sdk {

// How the driver (or a test) answers the full-screen advert on screen.
enum class AdAnswer {
    Complete,  // watched to the end: a rewarded advert pays its reward, then closes
    Close,     // closed now: a rewarded advert closed early pays nothing
    Fail,      // the advert fails to play: a display failure, and it goes away
};

struct AdSdkConfiguration {
    std::string sdkKey;
    std::string countryCode;
    bool testMode = true;
};

struct AdViewOptions {
    engine::Color background{0, 0, 0, 0};
    float width = 320;  // window points; 0 keeps the format's own width
    std::map<std::string, std::string> extraParameters;
};

class AdSandbox {
public:
    using Listener = std::function<void(const AdEvent&)>;

    static AdSandbox& Instance();
    // Null when no sandbox exists (nothing created one since the last reset).
    static AdSandbox* Existing();
    // Forgets everything: settings, adverts, listeners (tests).
    static void ResetInstance();
    ~AdSandbox();
    AdSandbox(const AdSandbox&) = delete;
    AdSandbox& operator=(const AdSandbox&) = delete;

    void Configure(AdSandboxSettings settings);
    const AdSandboxSettings& Settings() const { return settings_; }

    // SDK start-up.
    void SetSdkKey(const std::string& key);
    int AddInitializedListener(std::function<void(const AdSdkConfiguration&)> fn);
    void Initialize();
    bool IsInitialized() const { return initialized_; }
    // Present once initialised.
    std::optional<AdSdkConfiguration> Configuration() const;

    int AddListener(AdFormat format, Listener fn);
    void RemoveListener(int id);

    // App-open, interstitial, rewarded.
    void Load(AdFormat format, const std::string& adUnitId);
    bool IsReady(AdFormat format, const std::string& adUnitId) const;
    void Show(AdFormat format, const std::string& adUnitId, const std::string& placement = "");

    // Banner and MREC: created hidden at the bottom centre; they load at once and
    // refresh while shown.
    void CreateView(AdFormat format, const std::string& adUnitId, AdViewOptions options = {});
    void ShowView(AdFormat format, const std::string& adUnitId);
    void HideView(AdFormat format, const std::string& adUnitId);
    bool ViewVisible(AdFormat format, const std::string& adUnitId) const;  // shown and loaded

    // The full-screen advert on screen (displayed, not yet closed).
    bool FullScreenShowing() const;
    // Opening (shown, not yet displayed) or on screen.
    bool FullScreenActive() const { return fullScreen_.has_value(); }
    std::optional<AdFormat> FullScreenFormat() const;
    // Seconds until a rewarded advert on screen pays; 0 once paid or for other formats.
    double RewardCountdown() const;
    // Answers the full-screen advert; false when none is opening or on screen.
    bool Answer(AdAnswer answer);
    // The player presses the advert (not its close control).
    bool ClickFullScreen();
    bool ClickView(AdFormat format, const std::string& adUnitId);

    // Where things are drawn, in pixels of a target of that size: the close control of
    // the full-screen advert, and a banner or MREC.
    static engine::PixelRect CloseControlRect(int width, int height, float dpiScale);
    static engine::PixelRect ViewRect(AdFormat format, int width, int height, float dpiScale, float pointsWide = 0);

    // The sandbox's frame (called by its engine system before everything else):
    // advances loads, delivers events, handles pointer presses on adverts and keeps
    // them from the game underneath.
    void Tick(float unscaledDt);
    void Draw(engine::DrawList& list, const engine::Viewport& viewport);

private:
    AdSandbox();
    struct Unit {
        AdFormat format = AdFormat::Interstitial;
        std::string id;
        enum class State { Idle, Loading, Ready } state = State::Idle;
        double remaining = 0;
        int loads = 0;
        // Banner and MREC.
        bool isView = false;
        bool shown = false;
        bool everLoaded = false;
        double refresh = 0;
        AdViewOptions options;
    };
    struct FullScreen {
        AdFormat format;
        std::string unit;
        std::string placement;
        bool displayed = false;
        bool failPending = false;
        AdErrorCode failCode = AdErrorCode::DisplayFailed;
        double onScreen = 0;
        double rewardLeft = 0;
        bool rewarded = false;
    };
    void EnsureSystem();
    void Emit(AdFormat format, AdEvent event);
    void Finish(Unit& unit);
    static std::string Key(AdFormat format, const std::string& id);
    Unit* Find(AdFormat format, const std::string& id);
    const Unit* Find(AdFormat format, const std::string& id) const;
    AdInfo InfoFor(const std::string& id, AdFormat format, const std::string& placement) const;
    void Close(bool reward);
    void HandlePointer();
    void LogLine(const std::string& name, const nlohmann::json& data) const;

    AdSandboxSettings settings_ = DefaultAdSandboxSettings();
    std::mt19937_64 rng_;
    std::string sdkKey_;
    bool initializing_ = false;
    bool initialized_ = false;
    double initRemaining_ = 0;
    std::vector<std::pair<int, std::function<void(const AdSdkConfiguration&)>>> initListeners_;
    std::vector<std::pair<int, std::pair<AdFormat, Listener>>> listeners_;
    int nextId_ = 1;
    std::map<std::string, Unit> units_;
    std::optional<FullScreen> fullScreen_;
    std::vector<FullScreen> pendingFailures_;
    std::vector<std::pair<AdFormat, AdEvent>> queue_;
    bool pointerCaptured_ = false;
    int pauseListener_ = 0;
    bool paused_ = false;
};

}  // namespace sdk
