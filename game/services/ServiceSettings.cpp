/*
 * Turns the JSON settings file into a ServiceSettings value and hands its parts to the services.
 * LoadAndApply picks the file, Load reads its text, Parse checks it section by section through
 * Reader, and Apply configures the services and stores a copy that Current returns. A setting that
 * is absent keeps its default, an unknown one only warns, and one of the wrong type fails the
 * whole load before anything is applied. The stored copy and its applied flag are shared by the
 * whole process.
 */
#include "game/services/ServiceSettings.h"

#include <fstream>
#include <sstream>

#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/FileText.h"
#include "engine/platform/Device.h"
#include "sdk/analytics/AnalyticsService.h"
#include "sdk/attribution/AttributionService.h"
#include "sdk/messaging/MessagingService.h"
#include "sdk/remoteconfig/RemoteConfigService.h"
#include "sdk/review/ReviewService.h"

namespace game {

using Json = nlohmann::json;

namespace {
// Built on first use, so Current called before Apply gives default settings rather than failing.
ServiceSettings& CurrentSlot() {
    static ServiceSettings s;
    return s;
}
bool& AppliedFlag() {
    static bool applied = false;
    return applied;
}

// Typed access to the parsed document with one convention: a missing member returns true and
// leaves the target as it was, so defaults survive, while a wrong type writes a message to error
// and returns false. It holds references to the caller's file name and error text, so it must not
// outlive them.
struct Reader {
    const std::string& file;
    std::string& error;
    std::vector<std::string>* warnings;

    void Warn(const std::string& w) const {
        if (warnings) warnings->push_back(file + ": " + w);
    }
    // A null result has two meanings, section absent or section of the wrong type; only the error
    // text tells them apart, so callers must look at it after a null.
    const Json* Section(const Json& doc, const char* name) const {
        auto it = doc.find(name);
        if (it == doc.end()) return nullptr;
        if (!it->is_object()) {
            error = file + ": \"" + name + "\" must be an object";
            return nullptr;
        }
        return &*it;
    }
    // Reports misspelt names without failing the load: with "ads" holding a member "foo", the
    // warning reads: unknown setting "ads.foo" ignored. A new setting must be added to the
    // caller's list as well as read, or it is reported here.
    bool Known(const Json& section, const char* name, std::initializer_list<const char*> members) const {
        for (auto it = section.begin(); it != section.end(); ++it) {
            bool known = false;
            for (const char* m : members) known = known || it.key() == m;
            if (!known) Warn(std::string("unknown setting \"") + name + "." + it.key() + "\" ignored");
        }
        return true;
    }
    bool Text(const Json& section, const char* sectionName, const char* member, std::string& out) const {
        auto it = section.find(member);
        if (it == section.end()) return true;
        if (!it->is_string()) {
            error = file + ": \"" + sectionName + "." + member + "\" must be a text";
            return false;
        }
        out = it->get<std::string>();
        return true;
    }
    // Takes whole numbers above zero: 3000 passes, while 0, -5, 2.5 and the text "3000" are
    // refused. Zero therefore cannot be used to switch a limit off.
    template <class I>
    bool Number(const Json& section, const char* sectionName, const char* member, I& out) const {
        auto it = section.find(member);
        if (it == section.end()) return true;
        // The type is tested first because get would throw on a text or an object.
        if (!it->is_number_integer() || it->get<long long>() <= 0) {
            error = file + ": \"" + sectionName + "." + member + "\" must be a positive whole number";
            return false;
        }
        out = static_cast<I>(it->get<long long>());
        return true;
    }
    // Milliseconds, zero allowed, read as seconds.
    bool Delay(const Json& section, const char* sectionName, const char* member, double& seconds) const {
        auto it = section.find(member);
        if (it == section.end()) return true;
        if (!it->is_number_integer() || it->get<long long>() < 0) {
            error = file + ": \"" + sectionName + "." + member + "\" must be zero or more milliseconds";
            return false;
        }
        // Dividing by 1000.0 keeps the fraction: 250 in the file becomes 0.25 seconds.
        seconds = static_cast<double>(it->get<long long>()) / 1000.0;
        return true;
    }
    // A JSON object kept as its text; null clears it.
    bool ObjectText(const Json& section, const char* sectionName, const char* member, std::string& out) const {
        auto it = section.find(member);
        if (it == section.end()) return true;
        if (it->is_null()) {
            out.clear();
            return true;
        }
        if (!it->is_object()) {
            error = file + ": \"" + sectionName + "." + member + "\" must be an object or null";
            return false;
        }
        // dump without an indent gives compact text, so {"a": 1} is kept as {"a":1}, not byte for
        // byte as written in the file.
        out = it->dump();
        return true;
    }
    // Appends to out.messages as it goes, so a failure at a later entry leaves the earlier ones in
    // place; that does no harm because Parse passes a local value and drops it on failure.
    bool Messaging(const Json& section, sdk::MessagingSettings& out) const {
        Known(section, "messaging", {"token", "tokenDelayMs", "messages"});
        if (!Text(section, "messaging", "token", out.token) ||
            !Delay(section, "messaging", "tokenDelayMs", out.tokenLatencySeconds))
            return false;
        auto it = section.find("messages");
        if (it == section.end()) return true;
        if (!it->is_array()) {
            error = file + ": \"messaging.messages\" must be an array";
            return false;
        }
        for (size_t i = 0; i < it->size(); ++i) {
            const Json& m = (*it)[i];
            // The indexed name stands in for the section name, so a bad sender in the first entry
            // is reported as "messaging.messages[0].from".
            const std::string name = "messaging.messages[" + std::to_string(i) + "]";
            if (!m.is_object()) {
                error = file + ": \"" + name + "\" must be an object";
                return false;
            }
            Known(m, name.c_str(), {"from", "messageId", "data", "afterMs"});
            sdk::MessagingSettings::Scheduled s;
            if (!Text(m, name.c_str(), "from", s.message.from) ||
                !Text(m, name.c_str(), "messageId", s.message.messageId) ||
                !Delay(m, name.c_str(), "afterMs", s.afterSeconds))
                return false;
            if (auto d = m.find("data"); d != m.end()) {
                if (!d->is_object()) {
                    error = file + ": \"" + name + ".data\" must be an object of texts";
                    return false;
                }
                // Values must already be texts and are not converted: {"level": "3"} is accepted,
                // {"level": 3} fails the load.
                for (auto e = d->begin(); e != d->end(); ++e) {
                    if (!e->is_string()) {
                        error = file + ": \"" + name + ".data." + e.key() + "\" must be a text";
                        return false;
                    }
                    s.message.data[e.key()] = e->get<std::string>();
                }
            }
            out.messages.push_back(std::move(s));
        }
        return true;
    }
};

// Checks form only, in either letter case: "0123456789abcdef" passes, the same text one digit
// shorter does not. An empty text fails too, so callers test for that first.
bool IsHex16(const std::string& s) {
    if (s.size() != 16) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
    return true;
}

bool IsSdkKey(const std::string& s) {
    if (s.size() != 86) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-'))
            return false;
    return true;
}

// Finds the status by comparing the text with the name of each value from 0 up to
// UnavailableOther. This needs the enum to stay without gaps and UnavailableOther to stay last, as
// a value placed after it would never be matched. The comparison is case-sensitive, and out is
// untouched when nothing matches.
bool StatusFromText(const std::string& text, sdk::DependencyStatus& out) {
    for (int i = 0; i <= static_cast<int>(sdk::DependencyStatus::UnavailableOther); ++i) {
        auto s = static_cast<sdk::DependencyStatus>(i);
        if (text == sdk::ToString(s)) {
            out = s;
            return true;
        }
    }
    return false;
}
}  // namespace

std::filesystem::path ServiceSettings::DefaultFile() {
    return engine::Resources::Root() / "Settings" / "services.json";
}

bool ServiceSettings::Load(const std::filesystem::path& file, ServiceSettings& out, std::string& error,
                           std::vector<std::string>* warnings) {
    std::string text;
    if (!engine::ReadFileText(file, text)) {
        error = file.string() + ": cannot be opened";
        return false;
    }
    return Parse(text, file.string(), out, error, warnings);
}

// Fills a local value and moves it to out at the very end, so a failed parse leaves out as it was.
// The caller must pass an empty error: the checks between sections read any text in it as a
// failure. A null warnings pointer drops the warnings.
bool ServiceSettings::Parse(const std::string& text, const std::string& name, ServiceSettings& out, std::string& error,
                            std::vector<std::string>* warnings) {
    // The false argument turns exceptions off; malformed text comes back as a discarded value,
    // tested next.
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = name + ": not valid JSON";
        return false;
    }
    if (!doc.is_object()) {
        error = name + ": expected a JSON object";
        return false;
    }
    ServiceSettings s;
    Reader r{name, error, warnings};
    r.Known(doc, "",
            {"remoteConfig", "ads", "adSandbox", "attribution", "messaging", "crossPromo", "application", "analytics",
             "review"});
    if (const Json* rc = r.Section(doc, "remoteConfig")) {
        r.Known(*rc, "remoteConfig", {"url", "connectTimeoutMs", "totalTimeoutMs", "maxBytes"});
        if (!r.Text(*rc, "remoteConfig", "url", s.remoteConfigUrl) ||
            !r.Number(*rc, "remoteConfig", "connectTimeoutMs", s.remoteConfigConnectTimeoutMs) ||
            !r.Number(*rc, "remoteConfig", "totalTimeoutMs", s.remoteConfigTotalTimeoutMs) ||
            !r.Number(*rc, "remoteConfig", "maxBytes", s.remoteConfigMaxBytes))
            return false;
    }
    // Catches a section that is present but not an object, for which Section returned null and the
    // block above was skipped. Each section is followed by the same check.
    if (!error.empty()) return false;
    if (const Json* ads = r.Section(doc, "ads")) {
        r.Known(*ads, "ads",
                {"sdkKey", "appOpenAdUnitId", "bannerAdUnitId", "interstitialAdUnitId", "rewardedAdUnitId",
                 "mrecAdUnitId"});
        if (!r.Text(*ads, "ads", "sdkKey", s.adSdkKey) || !r.Text(*ads, "ads", "appOpenAdUnitId", s.adAOAUnitId) ||
            !r.Text(*ads, "ads", "bannerAdUnitId", s.bannerAdUnitId) ||
            !r.Text(*ads, "ads", "interstitialAdUnitId", s.adInterUnitId) ||
            !r.Text(*ads, "ads", "rewardedAdUnitId", s.adRewardUnitId) ||
            !r.Text(*ads, "ads", "mrecAdUnitId", s.mrecAdUnitId))
            return false;
    }
    if (!error.empty()) return false;
    if (const Json* at = r.Section(doc, "attribution")) {
        r.Known(*at, "attribution",
                {"devKey", "appId", "conversionData", "conversionError", "appOpenAttribution",
                 "appOpenAttributionError", "callbackDelayMs"});
        sdk::AttributionSettings& st = s.attributionStandIn;
        if (!r.Text(*at, "attribution", "devKey", s.attributionDevKey) ||
            !r.Text(*at, "attribution", "appId", s.attributionAppId) ||
            !r.ObjectText(*at, "attribution", "conversionData", st.conversionData) ||
            !r.Text(*at, "attribution", "conversionError", st.conversionError) ||
            !r.ObjectText(*at, "attribution", "appOpenAttribution", st.appOpenAttribution) ||
            !r.Text(*at, "attribution", "appOpenAttributionError", st.appOpenAttributionError) ||
            !r.Delay(*at, "attribution", "callbackDelayMs", st.callbackLatencySeconds))
            return false;
    }
    if (!error.empty()) return false;
    if (const Json* msg = r.Section(doc, "messaging")) {
        if (!r.Messaging(*msg, s.messaging)) return false;
    }
    if (!error.empty()) return false;
    if (const Json* cp = r.Section(doc, "crossPromo")) {
        r.Known(*cp, "crossPromo", {"apiHost"});
        if (!r.Text(*cp, "crossPromo", "apiHost", s.crossPromoApiHost)) return false;
    }
    if (!error.empty()) return false;
    if (const Json* app = r.Section(doc, "application")) {
        r.Known(*app, "application", {"identifier", "version"});
        if (!r.Text(*app, "application", "identifier", s.applicationIdentifier) ||
            !r.Text(*app, "application", "version", s.applicationVersion))
            return false;
    }
    if (!error.empty()) return false;
    if (const Json* an = r.Section(doc, "analytics")) {
        r.Known(*an, "analytics", {"storeFile", "dependencyStatus"});
        std::string status;
        if (!r.Text(*an, "analytics", "storeFile", s.analyticsStoreFile) ||
            !r.Text(*an, "analytics", "dependencyStatus", status))
            return false;
        // An absent or empty status keeps the default; any other text must name a known status or
        // the load fails.
        if (!status.empty() && !StatusFromText(status, s.analyticsDependencyStatus)) {
            error = name + ": \"analytics.dependencyStatus\" \"" + status + "\" is not a dependency status";
            return false;
        }
    }
    if (!error.empty()) return false;
    if (const Json* rv = r.Section(doc, "review")) {
        r.Known(*rv, "review", {"requestResult", "requestLatencyMs", "launchMs"});
        std::string result;
        if (!r.Text(*rv, "review", "requestResult", result) ||
            !r.Number(*rv, "review", "requestLatencyMs", s.reviewRequestLatencyMs) ||
            !r.Number(*rv, "review", "launchMs", s.reviewLaunchMs))
            return false;
        // Same rule as the dependency status: empty keeps the default answer, an unknown text is
        // an error.
        if (!result.empty()) {
            auto code = sdk::ReviewErrorCodeFromString(result);
            if (!code) {
                error = name + ": \"review.requestResult\" \"" + result + "\" is not a review answer";
                return false;
            }
            s.reviewRequestResult = *code;
        }
    }
    if (!error.empty()) return false;
    // Forms the ad network expects; a wrong one is kept (the network will refuse it)
    // but reported, so a typo is found before a release.
    if (!s.adSdkKey.empty() && !IsSdkKey(s.adSdkKey)) r.Warn("ads.sdkKey is not 86 letters, digits, \"_\" or \"-\"");
    // The first entry spells out std::pair to fix the element type for the braces that follow. The
    // pointers refer to s, so this loop has to run before s is moved from.
    for (auto [member, value] : {std::pair{"appOpenAdUnitId", &s.adAOAUnitId},
                                 {"bannerAdUnitId", &s.bannerAdUnitId},
                                 {"interstitialAdUnitId", &s.adInterUnitId},
                                 {"rewardedAdUnitId", &s.adRewardUnitId}})
        if (!value->empty() && !IsHex16(*value)) r.Warn(std::string("ads.") + member + " is not 16 hexadecimal digits");
    out = std::move(s);
    return true;
}

// Configures each service first, then stores the copy and raises the flag last, so once Applied
// returns true, Current holds the values the services were given.
void ServiceSettings::Apply() const {
    sdk::RemoteConfigSettings rc = sdk::DefaultRemoteConfigSettings();
    rc.url = remoteConfigUrl;
    rc.connectTimeoutMs = remoteConfigConnectTimeoutMs;
    rc.totalTimeoutMs = remoteConfigTotalTimeoutMs;
    rc.maxBytes = static_cast<size_t>(remoteConfigMaxBytes);
    sdk::RemoteConfigService::Instance().Configure(rc);

    // Starts from the service's present settings, so fields not set here keep their values; remote
    // config and review start again from their defaults instead.
    sdk::AnalyticsSettings an = sdk::AnalyticsService::Instance().Settings();
    an.storeFile = analyticsStoreFile;
    an.dependencyStatus = analyticsDependencyStatus;
    sdk::AnalyticsService::Instance().Configure(an);

    sdk::AttributionService::Instance().Configure(attributionStandIn);
    sdk::MessagingService::Instance().Configure(messaging);

    sdk::ReviewSettings review = sdk::DefaultReviewSettings();
    review.requestResult = reviewRequestResult;
    // Stored in milliseconds but handed over in seconds: 1500 becomes 1.5.
    review.requestLatencySeconds = static_cast<double>(reviewRequestLatencyMs) / 1000.0;
    review.launchSeconds = static_cast<double>(reviewLaunchMs) / 1000.0;
    sdk::ReviewService::Instance().Configure(review);

    // Empty means not configured, and the device keeps the identifier and version it already has.
    if (!applicationIdentifier.empty()) engine::Device::SetApplicationIdentifier(applicationIdentifier);
    if (!applicationVersion.empty()) engine::Device::SetApplicationVersion(applicationVersion);
    CurrentSlot() = *this;
    AppliedFlag() = true;
}

bool ServiceSettings::Applied() { return AppliedFlag(); }

// An empty file name selects the default file, which may be missing: the services then get default
// settings and the result is true. A named file that cannot be read, or an existing file with bad
// content, returns false with the services not configured. The error text is written only in that
// case.
bool ServiceSettings::LoadAndApply(const std::string& file, std::string& error) {
    engine::Device::InstallNetworkProbe();
    const bool named = !file.empty();
    const std::filesystem::path path = named ? std::filesystem::path(file) : DefaultFile();
    ServiceSettings settings;
    std::vector<std::string> warnings;
    // A fresh text rather than the caller's error, since Parse treats leftover text as a failure.
    std::string why;
    if (!Load(path, settings, why, &warnings)) {
        if (named || std::filesystem::exists(path)) {
            error = "service settings: " + why;
            return false;
        }
        // Load left settings untouched, so the defaults go on to Apply below.
        engine::Debug::LogWarning("Service settings not found (" + why + "); services run without keys");
    }
    // Reached only when loading goes on; after a failure the collected warnings are dropped and
    // the error alone is reported.
    for (const auto& w : warnings) engine::Debug::LogWarning(w);
    settings.Apply();
    return true;
}

const ServiceSettings& ServiceSettings::Current() { return CurrentSlot(); }

}  // namespace game
