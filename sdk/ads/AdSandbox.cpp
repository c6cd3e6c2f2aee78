/*
 * Imitates an advert network inside the process, with countdowns and drawn rectangles in place of
 * real adverts. Calls such as Load, Show and Answer change state or queue events, but do not call
 * listeners themselves. Tick, run every frame by AdSandboxSystem, advances the countdowns, turns
 * the state into events and delivers them to the listeners of the matching format. units_ keeps a
 * record per format and ad unit, while fullScreen_ holds the single full-screen request being
 * shown or about to be. A load that ends before initialization has finished fails.
 */
#include "sdk/ads/AdSandbox.h"

#include <algorithm>
#include <cmath>

#include "engine/app/AppPause.h"
#include "engine/core/Connectivity.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/ProcessState.h"
#include "engine/render/Font.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Viewport.h"

namespace sdk {

namespace {
// The slot is built on the first call, so code running during static initialization can use it
// whatever the order of the source files.
std::unique_ptr<AdSandbox>& SandboxSlot() {
    static std::unique_ptr<AdSandbox> sandbox;
    return sandbox;
}

// Runs the sandbox first in every frame, so a press on an advert never reaches the
// interface or the game, and draws the adverts above everything.
class AdSandboxSystem : public engine::EngineSystem {
public:
    // The pass looks the sandbox up on every draw instead of keeping a pointer, since
    // ResetInstance may destroy it while the pass stays registered.
    AdSandboxSystem() {
        engine::RenderSystem::Get().AddPass(engine::kOverlayPassOrder,
                                            [](engine::DrawList& list, const engine::Viewport& vp) {
                                                if (AdSandbox* s = AdSandbox::Existing()) s->Draw(list, vp);
                                            });
    }
    int Order() const override { return -1000; }
    void PreUpdate() override {
        if (AdSandbox* s = AdSandbox::Existing()) s->Tick(engine::Engine::Current().UnscaledDeltaTime());
    }
};

// False when no engine is current.
bool VirtualClock() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e && e->Settings().virtualClock;
}

// The left and top edges belong to the rectangle, the right and bottom ones do not, so a point on
// a shared edge hits only one of two neighbours.
bool Inside(const engine::PixelRect& r, engine::Vec2 p) {
    return p.x >= r.x && p.y >= r.y && p.x < r.x + r.w && p.y < r.y + r.h;
}

void Label(engine::DrawList& list, const std::string& text, int px, engine::Color color, engine::PixelRect box,
           engine::TextAlignment align = engine::TextAlignment::MiddleCenter) {
    auto font = engine::Font::Default();
    if (!font || text.empty()) return;
    engine::TextStyle style = engine::DefaultTextStyle();
    // Small scales never push the text below 8 pixels.
    style.pixelSize = std::max(8, px);
    style.color = color;
    style.alignment = align;
    engine::DrawText(list, *font, engine::LayoutText(*font, text, style, box.w), style, box);
}

// A cross of two bars, so the close control needs no font.
void Cross(engine::DrawList& list, const engine::PixelRect& r, engine::Color color) {
    // Half the bar's extent and half its thickness, both taken from the width. A control 100
    // pixels wide gets bars reaching 28 pixels from the centre on each axis and 12 pixels thick.
    const float cx = r.x + r.w / 2, cy = r.y + r.h / 2, half = r.w * 0.28f, t = std::max(1.5f, r.w * 0.06f);
    for (int s : {1, -1}) {
        const float dx = half, dy = half * float(s);
        // Unit normal of the bar from (cx-dx, cy-dy) to (cx+dx, cy+dy).
        const float len = std::sqrt(dx * dx + dy * dy);
        // The normal is scaled by t and applied to both sides of the centre line, which makes the
        // bar 2t thick.
        const float nx = -dy / len * t, ny = dx / len * t;
        engine::Vec2 corners[4] = {{cx - dx + nx, cy - dy + ny},
                                   {cx + dx + nx, cy + dy + ny},
                                   {cx + dx - nx, cy + dy - ny},
                                   {cx - dx - nx, cy - dy - ny}};
        engine::Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        list.AddQuad(nullptr, corners, uv, color);
    }
}

engine::Color FormatColor(AdFormat f) {
    switch (f) {
        case AdFormat::AppOpen:
            return {0.16f, 0.45f, 0.32f, 1};
        case AdFormat::Interstitial:
            return {0.18f, 0.32f, 0.62f, 1};
        case AdFormat::Rewarded:
            return {0.62f, 0.42f, 0.1f, 1};
        case AdFormat::Banner:
            return {0.25f, 0.25f, 0.3f, 1};
        case AdFormat::Mrec:
            return {0.3f, 0.22f, 0.4f, 1};
    }
    // Reached only by a value outside the enumeration; the switch has no default, so compilers can
    // warn when a new format lacks a case.
    return engine::Color::Black();
}

const char* FormatTitle(AdFormat f) {
    switch (f) {
        case AdFormat::AppOpen:
            return "Welcome back advert";
        case AdFormat::Interstitial:
            return "Test advert";
        case AdFormat::Rewarded:
            return "Rewarded test advert";
        case AdFormat::Banner:
            return "Test banner";
        case AdFormat::Mrec:
            return "Test rectangle";
    }
    return "";
}
}  // namespace

// Creates the sandbox on first use, whereas Existing returns null and creates nothing.
AdSandbox& AdSandbox::Instance() {
    if (!SandboxSlot()) SandboxSlot().reset(new AdSandbox());
    return *SandboxSlot();
}

AdSandbox* AdSandbox::Existing() { return SandboxSlot().get(); }

// References obtained from Instance are invalid afterwards; the next Instance call starts with
// default settings and no listeners.
void AdSandbox::ResetInstance() { SandboxSlot().reset(); }

AdSandbox::AdSandbox() : rng_(settings_.seed) {
    // Loads and countdowns stand still while the application is in the background.
    pauseListener_ = engine::AppPause::AddListener([this](bool paused) {
        paused_ = paused;
        LogLine(paused ? "paused" : "resumed", nlohmann::json::object());
    });
    // The listener hears of changes, so a sandbox created while the application is already in the
    // background has to read the state once.
    paused_ = engine::AppPause::Paused();
}

// The listener captures this and must not outlive the object.
AdSandbox::~AdSandbox() { engine::AppPause::RemoveListener(pauseListener_); }

// Reseeding restarts the random sequence, so the same seed and the same order of calls give the
// same failures. Countdowns already running keep the time they were given under the old settings.
void AdSandbox::Configure(AdSandboxSettings settings) {
    settings_ = std::move(settings);
    rng_.seed(settings_.seed);
}

// Without a current engine the line is dropped.
void AdSandbox::LogLine(const std::string& name, const nlohmann::json& data) const {
    if (engine::Engine* e = engine::Engine::CurrentOrNull()) e->Log().Write("ad", name, data);
}

// Adds the system once per engine. The public calls that start work repeat this, so a call made
// before an engine exists is made good by a later one.
void AdSandbox::EnsureSystem() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    if (e && !e->GetSystem<AdSandboxSystem>()) e->AddSystem<AdSandboxSystem>();
}

void AdSandbox::SetSdkKey(const std::string& key) { sdkKey_ = key; }

// Ids come from the same counter as those of AddListener, which lets RemoveListener search both
// lists with a single id. A listener added after initialization has finished is not called for it.
int AdSandbox::AddInitializedListener(std::function<void(const AdSdkConfiguration&)> fn) {
    int id = nextId_++;
    initListeners_.emplace_back(id, std::move(fn));
    return id;
}

void AdSandbox::Initialize() {
    EnsureSystem();
    // A repeated call neither restarts the countdown nor announces the SDK again.
    if (initialized_ || initializing_) return;
    if (sdkKey_.empty()) engine::Debug::LogWarning("Ad sandbox: initialised without an SDK key");
    initializing_ = true;
    // Tick counts this down, so even a latency of 0 completes in Tick and not inside this call.
    initRemaining_ = settings_.initLatency;
    // The publisher key is a secret: whether one is set, never any of it.
    LogLine("initialize", {{"keySet", !sdkKey_.empty()}});
}

// Built anew on each call, so a key set during the countdown is still included.
std::optional<AdSdkConfiguration> AdSandbox::Configuration() const {
    if (!initialized_) return std::nullopt;
    return AdSdkConfiguration{sdkKey_, settings_.countryCode, true};
}

int AdSandbox::AddListener(AdFormat format, Listener fn) {
    int id = nextId_++;
    listeners_.push_back({id, {format, std::move(fn)}});
    return id;
}

void AdSandbox::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
    std::erase_if(initListeners_, [id](const auto& l) { return l.first == id; });
}

// Revenue is read from the settings when the event is made, not when the advert was loaded.
AdInfo AdSandbox::InfoFor(const std::string& id, AdFormat format, const std::string& placement) const {
    AdInfo info;
    info.adUnitId = id;
    info.format = format;
    info.formatText = ToString(format);
    info.networkName = settings_.networkName;
    info.placement = placement;
    info.revenue = settings_.Format(format).revenue;
    return info;
}

// Logs the event first and then calls the listeners, so the log shows the cause before anything
// the listeners do. Failures carry a code and a message, other kinds the network and, if set, the
// placement.
void AdSandbox::Emit(AdFormat format, AdEvent event) {
    nlohmann::json data = {{"format", ToString(format)}, {"adUnitId", event.adUnitId}};
    if (event.kind == AdEventKind::LoadFailed || event.kind == AdEventKind::DisplayFailed) {
        data["error"] = ToString(event.error.code);
        data["message"] = event.error.message;
    } else {
        if (!event.info.placement.empty()) data["placement"] = event.info.placement;
        data["network"] = event.info.networkName;
        if (event.kind == AdEventKind::RevenuePaid) data["revenue"] = event.info.revenue;
    }
    LogLine(ToString(event.kind), data);
    // A copy: a listener may add or remove listeners.
    auto copy = listeners_;
    // A listener removed by another during this loop still gets this event, and one added during
    // it waits for the next.
    for (auto& [id, l] : copy)
        if (l.first == format && l.second) l.second(event);
}

void AdSandbox::Load(AdFormat format, const std::string& adUnitId) {
    EnsureSystem();
    Unit& u = units_[Key(format, adUnitId)];
    u.format = format;
    u.id = adUnitId;
    // Only an idle unit starts a load. One already loading keeps its countdown and one that is
    // ready keeps its advert.
    if (u.state != Unit::State::Idle) {
        LogLine("load_ignored", {{"format", ToString(format)}, {"adUnitId", adUnitId}});
        return;
    }
    u.state = Unit::State::Loading;
    u.remaining = settings_.Format(format).loadLatency;
    LogLine("load", {{"format", ToString(format)}, {"adUnitId", adUnitId}});
}

// Joins format and id, as in "INTER|abc", so the same id under two formats gives two separate
// units.
std::string AdSandbox::Key(AdFormat format, const std::string& id) { return std::string(ToString(format)) + "|" + id; }

// Unlike indexing units_, a lookup here never creates a unit.
AdSandbox::Unit* AdSandbox::Find(AdFormat format, const std::string& id) {
    auto it = units_.find(Key(format, id));
    return it == units_.end() ? nullptr : &it->second;
}

const AdSandbox::Unit* AdSandbox::Find(AdFormat format, const std::string& id) const {
    auto it = units_.find(Key(format, id));
    return it == units_.end() ? nullptr : &it->second;
}

// Views are excluded, so Show on a banner's unit ends in FullScreenNotReady.
bool AdSandbox::IsReady(AdFormat format, const std::string& adUnitId) const {
    const Unit* u = Find(format, adUnitId);
    return u && !u->isView && u->state == Unit::State::Ready;
}

// Decides how a load ends once its latency has run out. The checks run in order and the first that
// applies gives the error; passing them all makes the unit ready. Events go out directly from
// here, not through queue_.
void AdSandbox::Finish(Unit& u) {
    const std::string& id = u.id;
    const AdFormatSandbox& f = settings_.Format(u.format);
    AdEvent e;
    e.adUnitId = id;
    // Counted before the checks, so loads that fail for another reason also use up failFirstLoads.
    // With a value of 2, the first two loads cannot succeed and the third goes on to the fill
    // check.
    ++u.loads;
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    if (!initialized_) {
        e.error = {AdErrorCode::NotInitialized, "the SDK is not initialised"};
    } else if (id.empty()) {
        e.error = {AdErrorCode::InvalidAdUnit, "no ad unit identifier"};
    } else if (settings_.needsNetwork && !engine::Connectivity::IsReachable()) {
        e.error = {AdErrorCode::NoNetwork, "the device is offline"};
    } else if (u.loads <= f.failFirstLoads) {
        e.error = {f.failCode, "load " + std::to_string(u.loads) + " set to fail"};
    } else if (f.fillRate < 1.0 && uniform(rng_) >= f.fillRate) {
        // The draw lies from 0 up to but not including 1: a fill rate of 0.75 fails on 0.75 or
        // more, about one load in four, and 0 fails every time. A rate of 1 draws no number, which
        // leaves the random sequence where it was.
        e.error = {f.noFillCode, "no advert to fill the request"};
    } else {
        e.kind = AdEventKind::Loaded;
        e.info = InfoFor(id, u.format, "");
        // Set before Emit, so a listener for the loaded event already finds the unit ready and may
        // show it.
        u.state = Unit::State::Ready;
        if (u.isView) {
            u.everLoaded = true;
            u.refresh = settings_.viewRefreshSeconds;
        }
        Emit(u.format, e);
        // A view shown before its first advert arrived got no impression in ShowView, so it is
        // paid here, after the loaded event.
        if (u.isView && u.shown) {
            e.kind = AdEventKind::RevenuePaid;
            Emit(u.format, e);
        }
        return;
    }
    e.kind = AdEventKind::LoadFailed;
    if (u.isView) {
        // Views retry by themselves at their refresh rate.
        u.state = Unit::State::Loading;
        u.remaining = settings_.viewRefreshSeconds;
    } else {
        // Idle before Emit, so a listener may call Load again from the failure event without being
        // ignored.
        u.state = Unit::State::Idle;
    }
    Emit(u.format, e);
}

// Takes the request and leaves the outcome to Tick, which reports either the display or the
// failure. A refusal because another advert is open does not use up the requested unit's loaded
// advert.
void AdSandbox::Show(AdFormat format, const std::string& adUnitId, const std::string& placement) {
    EnsureSystem();
    Unit* unit = Find(format, adUnitId);
    LogLine("show", {{"format", ToString(format)}, {"adUnitId", adUnitId}, {"placement", placement}});
    FullScreen fs{format, adUnitId, placement};
    if (fullScreen_) {
        fs.failPending = true;
        fs.failCode = AdErrorCode::FullScreenAlreadyShowing;
    } else if (!IsReady(format, adUnitId)) {
        fs.failPending = true;
        fs.failCode = AdErrorCode::FullScreenNotReady;
    } else {
        // IsReady has found the unit, so the pointer is not null here. The advert is spent even if
        // the display fails below, and a new Load may start while this one is open.
        unit->state = Unit::State::Idle;  // an advert is shown once
        const AdFormatSandbox& f = settings_.Format(format);
        std::uniform_real_distribution<double> uniform(0.0, 1.0);
        // A rate of 0 draws no random number.
        if (f.displayFailRate > 0 && uniform(rng_) < f.displayFailRate) {
            fs.failPending = true;
            fs.failCode = f.displayFailCode;
        }
        fs.rewardLeft = format == AdFormat::Rewarded ? settings_.rewardSeconds : 0;
    }
    if (fs.failPending && fullScreen_) {
        // The advert already open stays; this request fails on its own, next frame.
        pendingFailures_.push_back(std::move(fs));
        return;
    }
    // A request bound to fail for want of an advert also takes the slot, until Tick reports the
    // failure and empties it.
    fullScreen_ = std::move(fs);
}

// Loading starts at once, whether or not the view is shown. Calling again for the same unit
// replaces its options but leaves its load and visibility as they are.
void AdSandbox::CreateView(AdFormat format, const std::string& adUnitId, AdViewOptions options) {
    EnsureSystem();
    Unit& u = units_[Key(format, adUnitId)];
    u.format = format;
    u.id = adUnitId;
    u.isView = true;
    u.options = std::move(options);
    LogLine("create", {{"format", ToString(format)}, {"adUnitId", adUnitId}});
    if (u.state == Unit::State::Idle) {
        u.state = Unit::State::Loading;
        u.remaining = settings_.Format(format).loadLatency;
    }
}

void AdSandbox::ShowView(AdFormat format, const std::string& adUnitId) {
    Unit* unit = Find(format, adUnitId);
    if (!unit || !unit->isView) {
        engine::Debug::LogWarning("Ad sandbox: no banner or MREC \"" + adUnitId + "\" was created");
        return;
    }
    Unit& u = *unit;
    LogLine("show", {{"format", ToString(u.format)}, {"adUnitId", adUnitId}});
    // Showing a view that is already shown pays no second impression.
    if (u.shown) return;
    u.shown = true;
    // Each return from hidden counts as a new impression and restarts the refresh period. A view
    // that has not loaded yet gets its first impression from Finish.
    if (u.everLoaded) {
        u.refresh = settings_.viewRefreshSeconds;
        AdEvent e{AdEventKind::RevenuePaid, adUnitId, InfoFor(adUnitId, u.format, ""), {}};
        queue_.push_back({u.format, std::move(e)});
    }
}

void AdSandbox::HideView(AdFormat format, const std::string& adUnitId) {
    Unit* u = Find(format, adUnitId);
    if (!u || !u->isView) return;
    LogLine("hide", {{"format", ToString(format)}, {"adUnitId", adUnitId}});
    // The advert stays loaded and a running load goes on; only the refresh countdown stops,
    // because Tick advances it for shown views alone.
    u->shown = false;
}

bool AdSandbox::ViewVisible(AdFormat format, const std::string& adUnitId) const {
    const Unit* u = Find(format, adUnitId);
    return u && u->isView && u->shown && u->everLoaded;
}

// False while a request waits for Tick, although FullScreenFormat already names its format then.
bool AdSandbox::FullScreenShowing() const { return fullScreen_ && fullScreen_->displayed; }

std::optional<AdFormat> AdSandbox::FullScreenFormat() const {
    if (!fullScreen_) return std::nullopt;
    return fullScreen_->format;
}

double AdSandbox::RewardCountdown() const {
    // Zero also means that no rewarded advert is open or that the reward has been earned.
    if (!fullScreen_ || fullScreen_->format != AdFormat::Rewarded || fullScreen_->rewarded) return 0;
    return std::max(0.0, fullScreen_->rewardLeft);
}

// Requires fullScreen_ to be set, which the callers check. The reward goes into the queue before
// the hidden event, so a listener acting on the closing already knows the result. The rewarded
// flag keeps a reward earned by the countdown from being given twice.
void AdSandbox::Close(bool reward) {
    FullScreen fs = std::move(*fullScreen_);
    fullScreen_.reset();
    AdInfo info = InfoFor(fs.unit, fs.format, fs.placement);
    if (fs.format == AdFormat::Rewarded && reward && !fs.rewarded)
        queue_.push_back({fs.format, AdEvent{AdEventKind::RewardReceived, fs.unit, info, {}}});
    queue_.push_back({fs.format, AdEvent{AdEventKind::Hidden, fs.unit, info, {}}});
}

// Ends the current advert as if a person or its player had done so, and returns whether the answer
// took effect. Complete and Close need an advert on screen, while Fail also works on one still
// waiting.
bool AdSandbox::Answer(AdAnswer answer) {
    if (!fullScreen_) return false;
    LogLine("answer", {{"format", ToString(fullScreen_->format)},
                       {"answer", answer == AdAnswer::Complete ? "complete"
                                  : answer == AdAnswer::Close  ? "close"
                                                               : "fail"}});
    if (answer == AdAnswer::Fail) {
        // Not on screen yet: the request is only marked, and Tick reports the failure in place of
        // the display.
        if (!fullScreen_->displayed) {
            fullScreen_->failPending = true;
            fullScreen_->failCode = AdErrorCode::DisplayFailed;
        } else {
            // An advert that breaks off on screen ends with the failure event alone; no hidden
            // event follows.
            AdEvent e{AdEventKind::DisplayFailed,
                      fullScreen_->unit,
                      InfoFor(fullScreen_->unit, fullScreen_->format, fullScreen_->placement),
                      {AdErrorCode::DisplayFailed, "the advert stopped playing"}};
            queue_.push_back({fullScreen_->format, std::move(e)});
            fullScreen_.reset();
        }
        return true;
    }
    if (!fullScreen_->displayed) return false;
    Close(answer == AdAnswer::Complete);
    return true;
}

// A click leaves the advert open, so it can be clicked repeatedly.
bool AdSandbox::ClickFullScreen() {
    if (!FullScreenShowing()) return false;
    queue_.push_back(
        {fullScreen_->format, AdEvent{AdEventKind::Clicked,
                                      fullScreen_->unit,
                                      InfoFor(fullScreen_->unit, fullScreen_->format, fullScreen_->placement),
                                      {}}});
    return true;
}

bool AdSandbox::ClickView(AdFormat format, const std::string& adUnitId) {
    if (!ViewVisible(format, adUnitId)) return false;
    // ViewVisible has just found this unit, so Find cannot return null.
    const Unit& u = *Find(format, adUnitId);
    queue_.push_back({u.format, AdEvent{AdEventKind::Clicked, adUnitId, InfoFor(adUnitId, u.format, ""), {}}});
    return true;
}

// Top right corner. On a screen 1080 wide at scale 2 the square is 88 pixels with a margin of 28,
// so it starts at x 964, y 28.
engine::PixelRect AdSandbox::CloseControlRect(int width, int height, float dpiScale) {
    const float side = 44 * dpiScale, margin = 14 * dpiScale;
    (void)height;
    return {float(width) - side - margin, margin, side, side};
}

// Centred at the bottom edge. On 1080 by 1920 at scale 2 a rectangle is 600 by 500 at x 240, y
// 1420, and a banner without a width of its own is 640 by 100 at x 220, y 1820. A width beyond the
// screen is cut to it, but the height is not.
engine::PixelRect AdSandbox::ViewRect(AdFormat format, int width, int height, float dpiScale, float pointsWide) {
    float w = format == AdFormat::Mrec ? 300.0f : (pointsWide > 0 ? pointsWide : 320.0f);
    float h = format == AdFormat::Mrec ? 250.0f : 50.0f;
    w = std::min(w * dpiScale, float(width));
    h *= dpiScale;
    return {(float(width) - w) / 2, float(height) - h, w, h};
}

// Works on the raw input state and clears it in place, so whatever reads the input later in the
// frame finds no press. An open or waiting full-screen advert takes all input; otherwise only a
// press that begins on a visible view is taken.
void AdSandbox::HandlePointer() {
    engine::Input::State& in = engine::Input::Raw();
    const int w = engine::Screen::Width(), h = engine::Screen::Height();
    const float dpi = engine::Screen::DpiScale();
    auto swallow = [&] {
        for (int b = 0; b < 3; ++b) in.down[b] = in.up[b] = in.held[b] = false;
        in.touches.clear();
    };
    if (fullScreen_) {
        if (in.down[0] && fullScreen_->displayed) {
            if (Inside(CloseControlRect(w, h, dpi), in.position)) {
                LogLine("close_pressed", {{"format", ToString(fullScreen_->format)}});
                // Closing a rewarded advert before its countdown ends forfeits the reward.
                Close(false);
            } else {
                ClickFullScreen();
            }
        }
        pointerCaptured_ = false;
        swallow();
        return;
    }
    if (pointerCaptured_) {
        // The frame of the release is swallowed as well, so the game does not see a release whose
        // press it never got.
        if (in.up[0] || !in.held[0]) pointerCaptured_ = false;
        swallow();
        return;
    }
    if (!in.down[0]) return;
    for (auto& [id, u] : units_) {
        if (!u.isView || !u.shown || !u.everLoaded) continue;
        if (!Inside(ViewRect(u.format, w, h, dpi, u.options.width), in.position)) continue;
        ClickView(u.format, u.id);
        // A press and release within one frame needs no capture, as there is nothing left to wait
        // for.
        pointerCaptured_ = !in.up[0];
        swallow();
        return;
    }
}

// Advances one frame in a fixed order: initialization, loads and refreshes, refused requests, the
// full-screen advert, input, then delivery. Pausing stops the countdowns, but queued events still
// go out and a waiting advert still appears.
void AdSandbox::Tick(float dt) {
    if (!paused_) {
        if (initializing_ && (initRemaining_ -= dt) <= 0) {
            initializing_ = false;
            // Must precede the next line, because Configuration returns nothing until this is set.
            initialized_ = true;
            AdSdkConfiguration config = *Configuration();
            LogLine("initialized", {{"countryCode", config.countryCode}});
            auto copy = initListeners_;
            for (auto& [id, fn] : copy)
                if (fn) fn(config);
        }
        // Finished loads are collected first and handled after the loop, because Finish calls
        // listeners that may add units to the map being walked.
        std::vector<std::string> due;
        for (auto& [id, u] : units_) {
            if (u.state == Unit::State::Loading && (u.remaining -= dt) <= 0) due.push_back(id);
            // The subtraction stands last in the condition, so time runs only for a loaded view
            // that is on show.
            if (u.isView && u.shown && u.everLoaded && u.state == Unit::State::Ready && (u.refresh -= dt) <= 0) {
                // A fresh impression in the same place.
                u.refresh = settings_.viewRefreshSeconds;
                queue_.push_back({u.format, AdEvent{AdEventKind::RevenuePaid, u.id, InfoFor(u.id, u.format, ""), {}}});
            }
        }
        for (const std::string& id : due) {
            auto it = units_.find(id);
            // A listener called for an earlier unit may have changed this one, so its state is
            // tested again.
            if (it != units_.end() && it->second.state == Unit::State::Loading) Finish(it->second);
        }
    }
    for (FullScreen& f : pendingFailures_)
        queue_.push_back({f.format, AdEvent{AdEventKind::DisplayFailed,
                                            f.unit,
                                            InfoFor(f.unit, f.format, f.placement),
                                            {f.failCode, ToString(f.failCode)}}});
    pendingFailures_.clear();
    if (fullScreen_) {
        FullScreen& fs = *fullScreen_;
        AdInfo info = InfoFor(fs.unit, fs.format, fs.placement);
        if (!fs.displayed) {
            if (fs.failPending) {
                std::string why = fs.failCode == AdErrorCode::FullScreenNotReady ? "no advert is loaded"
                                                                                 : "the advert could not be shown";
                queue_.push_back({fs.format, AdEvent{AdEventKind::DisplayFailed, fs.unit, info, {fs.failCode, why}}});
                // Comes after the event is queued: fs refers to the contents of fullScreen_ and is
                // invalid once it is reset.
                fullScreen_.reset();
            } else {
                // The impression is paid as soon as the advert appears, right after the displayed
                // event. Its time on screen starts with the next Tick.
                fs.displayed = true;
                queue_.push_back({fs.format, AdEvent{AdEventKind::Displayed, fs.unit, info, {}}});
                queue_.push_back({fs.format, AdEvent{AdEventKind::RevenuePaid, fs.unit, info, {}}});
            }
        } else if (!paused_) {
            fs.onScreen += dt;
            // With a reward time of 5 seconds and frames of half a second, the reward comes on the
            // tenth frame after the display. The advert stays open after that.
            if (fs.format == AdFormat::Rewarded && !fs.rewarded && (fs.rewardLeft -= dt) <= 0) {
                fs.rewarded = true;
                queue_.push_back({fs.format, AdEvent{AdEventKind::RewardReceived, fs.unit, info, {}}});
            }
            // Under a virtual clock an advert closes by itself, so an unattended run does not wait
            // forever. The small tolerance covers frame times whose sum falls just short of the
            // limit. A reward already earned is kept.
            if (VirtualClock() && settings_.headlessCloseSeconds > 0 &&
                fs.onScreen + 1e-9 >= settings_.headlessCloseSeconds) {
                LogLine("timed_out", {{"format", ToString(fs.format)}, {"after", settings_.headlessCloseSeconds}});
                Close(false);
            }
        }
    }
    // Runs before the queue is taken, so a click or a closing press is delivered in the same
    // frame.
    HandlePointer();
    // Listeners may show, load or answer again; what they cause waits for the next frame.
    std::vector<std::pair<AdFormat, AdEvent>> batch;
    // The swap leaves queue_ empty for whatever the listeners add during the loop.
    batch.swap(queue_);
    for (auto& [format, e] : batch) Emit(format, std::move(e));
}

void AdSandbox::Draw(engine::DrawList& list, const engine::Viewport& vp) {
    const float dpi = vp.dpiScale > 0 ? vp.dpiScale : 1;
    const int w = vp.width, h = vp.height;
    for (auto& [id, u] : units_) {
        // The same test as in HandlePointer, so a view takes presses only while it is drawn.
        if (!u.isView || !u.shown || !u.everLoaded) continue;
        engine::PixelRect r = ViewRect(u.format, w, h, dpi, u.options.width);
        // The backdrop spans the whole screen width, also beside a narrower advert; a fully
        // transparent colour leaves it out.
        if (u.options.background.a > 0) list.AddRect({0, r.y, float(w), r.h}, u.options.background);
        list.AddRect(r, FormatColor(u.format));
        // The inset leaves a border in the format's plain colour around a slightly lighter face.
        engine::PixelRect inner{r.x + 2 * dpi, r.y + 2 * dpi, r.w - 4 * dpi, r.h - 4 * dpi};
        list.AddRect(inner, engine::Color::Lerp(FormatColor(u.format), engine::Color::White(), 0.12f));
        Label(list, std::string(FormatTitle(u.format)) + " - " + settings_.networkName, int(14 * dpi),
              engine::Color::White(), inner);
    }
    // A request still waiting for Tick is not drawn.
    if (!fullScreen_ || !fullScreen_->displayed) return;
    const FullScreen& fs = *fullScreen_;
    // Covers the views drawn above as well, though they still show faintly through.
    list.AddRect({0, 0, float(w), float(h)}, {0.04f, 0.04f, 0.06f, 0.94f});
    engine::PixelRect card{float(w) * 0.08f, float(h) * 0.18f, float(w) * 0.84f, float(h) * 0.6f};
    list.AddRect(card, FormatColor(fs.format));
    const float line = 34 * dpi;
    Label(list, FormatTitle(fs.format), int(30 * dpi), engine::Color::White(),
          {card.x, card.y + line, card.w, line * 1.4f});
    Label(list, settings_.networkName, int(18 * dpi), {1, 1, 1, 0.8f}, {card.x, card.y + line * 2.6f, card.w, line});
    // The remaining time is rounded up: 4.2 seconds reads as 5, and the text does not reach 0
    // before the reward is earned.
    std::string status;
    if (fs.format == AdFormat::Rewarded)
        status =
            fs.rewarded ? "Reward earned" : "Reward in " + std::to_string(int(std::ceil(RewardCountdown()))) + " s";
    else
        status = "Tap to visit the advertiser";
    Label(list, status, int(24 * dpi), engine::Color::White(), {card.x, card.y + card.h * 0.55f, card.w, line * 1.3f});
    // The second condition keeps the division below from dividing by zero. With 2 of 5 seconds
    // left, the bar is 0.6 full.
    if (fs.format == AdFormat::Rewarded && settings_.rewardSeconds > 0) {
        // The countdown as a bar that fills.
        const float done = fs.rewarded ? 1.0f : float(1.0 - RewardCountdown() / settings_.rewardSeconds);
        engine::PixelRect bar{card.x + card.w * 0.1f, card.y + card.h * 0.75f, card.w * 0.8f, 10 * dpi};
        list.AddRect(bar, {0, 0, 0, 0.35f});
        list.AddRect({bar.x, bar.y, bar.w * std::clamp(done, 0.0f, 1.0f), bar.h}, engine::Color::White());
    }
    engine::PixelRect close = CloseControlRect(w, h, dpi);
    list.AddRect(close, {1, 1, 1, 0.9f});
    Cross(list, close, {0.1f, 0.1f, 0.12f, 1});
}

}  // namespace sdk

namespace {
// Its initializer hands ProcessState the function that destroys the sandbox. The constant itself
// is never read, hence the attribute.
[[maybe_unused]] const bool kAdSandboxOwned =
    engine::ProcessState::Own("ad sandbox", [] { sdk::AdSandbox::ResetInstance(); });
}  // namespace
