/*
 * Sends game events, advert events and user properties to the analytics service, and brings the
 * services up at start-up. Start asks for a dependency check, whose answer lands in a
 * mutex-guarded inbox; Update collects it once and passes it to OnDependencies. If the services
 * are available, that initialises the app, announces ServicesInitial and starts the remote
 * configuration fetch. The logging methods go straight to the service and do not look at started_.
 */
#include "game/services/AnalyticsManager.h"

#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/EventVariables.h"
#include "game/core/KeepFirstInstance.h"
#include "game/remote/RemoteConfig.h"
#include "game/services/ServiceLog.h"
#include "game/services/ServiceSettings.h"
#include "sdk/analytics/AnalyticsService.h"
#include "sdk/remoteconfig/RemoteConfigService.h"

namespace game {

// Gives the enumerator's name for log text; the event names sent to analytics come from AdsKey
// instead.
std::string ToString(AdsEvent e) {
    switch (e) {
        case AdsEvent::RewardLoad:
            return "RewardLoad";
        case AdsEvent::RewardOffer:
            return "RewardOffer";
        case AdsEvent::RewardClick:
            return "RewardClick";
        case AdsEvent::RewardShow:
            return "RewardShow";
        case AdsEvent::RewardFail:
            return "RewardFail";
        case AdsEvent::RewardComplete:
            return "RewardComplete";
        case AdsEvent::InterFail:
            return "InterFail";
        case AdsEvent::InterImpression:
            return "InterImpression";
        case AdsEvent::InterLoad:
            return "InterLoad";
        case AdsEvent::InterShow:
            return "InterShow";
        case AdsEvent::InterClick:
            return "InterClick";
    }
    // A value outside the enumeration is named by its number.
    return std::to_string(static_cast<int>(e));
}

AnalyticsManager::AnalyticsManager() {
    // Reward events begin with "ads_" and interstitial ones with "ad_", so a name cannot be built
    // from a single prefix. A new AdsEvent needs a row here, or LogAdsEvent drops it.
    AdsKey = {
        {AdsEvent::RewardLoad, "ads_reward_load"},   {AdsEvent::RewardOffer, "ads_reward_offer"},
        {AdsEvent::RewardClick, "ads_reward_click"}, {AdsEvent::RewardShow, "ads_reward_show"},
        {AdsEvent::RewardFail, "ads_reward_fail"},   {AdsEvent::RewardComplete, "ads_reward_complete"},
        {AdsEvent::InterFail, "ad_inter_fail"},      {AdsEvent::InterImpression, "ad_inter_impression"},
        {AdsEvent::InterLoad, "ad_inter_load"},      {AdsEvent::InterShow, "ad_inter_show"},
        {AdsEvent::InterClick, "ad_inter_click"},
    };
}

void AnalyticsManager::Awake() {
    if (!KeepFirstInstance(*this, registered_)) ServiceLog::Write("AnalyticsManager", "duplicate_removed");
}

void AnalyticsManager::Start() {
    // A start-up that did not read the service settings gets the shipped ones, so the
    // remote fetch below knows where to go.
    if (!ServiceSettings::Applied()) {
        std::string error;
        // A failed load is only logged; the dependency check below still goes ahead.
        if (!ServiceSettings::LoadAndApply("", error)) engine::Debug::LogError(error);
    }
    ServiceLog::Write("AnalyticsManager", "dependency_check");
    // The callback holds the inbox weakly and never touches the manager, so an answer that arrives
    // after the manager is gone is simply dropped.
    std::weak_ptr<Inbox> inbox = inbox_;
    sdk::AnalyticsService::Instance().CheckAndFixDependenciesAsync([inbox](sdk::DependencyStatus status) {
        if (auto box = inbox.lock()) {
            std::lock_guard<std::mutex> lock(box->mutex);
            box->status = status;
        }
    });
}

void AnalyticsManager::Update() {
    if (answered_) return;
    // The answer is copied out under the lock and acted on after its release, so the event
    // listeners and service calls in OnDependencies never run while the inbox is locked.
    std::optional<sdk::DependencyStatus> status;
    {
        std::lock_guard<std::mutex> lock(inbox_->mutex);
        status = inbox_->status;
    }
    if (!status) return;
    // Set whatever the status is, so an unavailable answer is final for this manager and is not
    // asked for again.
    answered_ = true;
    OnDependencies(*status);
}

// Any status but Available stops here: no app is initialised, ServicesInitial is not emitted and
// no remote fetch starts.
void AnalyticsManager::OnDependencies(sdk::DependencyStatus status) {
    dependencyStatus = status;
    if (status != sdk::DependencyStatus::Available) {
        engine::Debug::LogError(std::string("Could not resolve all analytics dependencies: ") + sdk::ToString(status));
        ServiceLog::Write("AnalyticsManager", "unavailable", {{"status", sdk::ToString(status)}});
        return;
    }
    auto& service = sdk::AnalyticsService::Instance();
    // The order matters: the app is initialised before its first event is logged, and started_ is
    // true before ServicesInitial reaches its listeners.
    service.InitializeDefaultApp();
    service.LogEvent(sdk::AnalyticsService::EventAppOpen);
    started_ = true;
    ServiceLog::Write("AnalyticsManager", "ready");
    engine::Engine::Current().Events().Emit(EventVariables::ServicesInitial);
    ServiceLog::Write("AnalyticsManager", "remote_fetch");
    // The returned task is not kept; RemoteConfig stores the values and logs the outcome itself
    // when the fetch ends.
    RemoteConfig::Instance()->FetchDataAsync();
}

void AnalyticsManager::LogGameEvent(const std::string& eventName) {
    sdk::AnalyticsService::Instance().LogEvent(eventName);
    engine::Debug::Log(eventName);
}

void AnalyticsManager::LogGameEvent(const std::string& eventName, const std::string& paramName,
                                    const std::string& paramValue) {
    sdk::AnalyticsService::Instance().LogEvent(eventName, paramName, paramValue);
}

// Sends one event carrying all parameters, but writes one debug line per parameter. An empty set
// writes no debug line and still sends the event.
void AnalyticsManager::LogGameEvent(const std::string& eventName, const AnalyticsParams& parameters) {
    std::vector<sdk::AnalyticsParameter> list;
    list.reserve(parameters.size());
    for (const auto& [name, value] : parameters) {
        list.push_back(ParseParameter(name, value));
        // This text is for the debug log only and can differ from what is sent: true prints as
        // "true" but goes out as "True", and the double 1234567.0 prints as 1.23457e+06 while the
        // service gets the full value.
        std::string text = std::visit(
            [](const auto& v) -> std::string {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::monostate>) {
                    return "";
                } else if constexpr (std::is_same_v<V, std::string>) {
                    return v;
                } else {
                    std::ostringstream s;
                    s << std::boolalpha << v;
                    return s.str();
                }
            },
            value);
        engine::Debug::Log(eventName + " " + name + " " + text);
    }
    sdk::AnalyticsService::Instance().LogEvent(eventName, list);
}

// Maps each kind of value to one of the three parameter forms: text, real or integer. The choice
// is made at compile time for each alternative of AnalyticsValue.
sdk::AnalyticsParameter AnalyticsManager::ParseParameter(const std::string& paramName,
                                                         const AnalyticsValue& paramValue) {
    return std::visit(
        [&](const auto& v) -> sdk::AnalyticsParameter {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::string>) {
                return sdk::AnalyticsParameter::Text(paramName, v);
            } else if constexpr (std::is_same_v<V, float> || std::is_same_v<V, double> ||
                                 std::is_same_v<V, long double>) {
                // Floats are widened, which exposes their rounding: 0.1f is sent as about
                // 0.100000001.
                return sdk::AnalyticsParameter::Real(paramName, static_cast<double>(v));
            } else if constexpr (std::is_same_v<V, int32_t> || std::is_same_v<V, int64_t>) {
                return sdk::AnalyticsParameter::Integer(paramName, static_cast<int64_t>(v));
            } else if constexpr (std::is_same_v<V, bool>) {
                // Everything else goes as its own text form; booleans read "True"/"False".
                return sdk::AnalyticsParameter::Text(paramName, v ? "True" : "False");
            } else if constexpr (std::is_same_v<V, std::monostate>) {
                return sdk::AnalyticsParameter::Text(paramName, "");
            } else {
                // Remaining alternatives go as decimal text, so an unsigned 7 would be sent as
                // "7". A type added to AnalyticsValue that std::to_string does not accept needs
                // its own branch above.
                return sdk::AnalyticsParameter::Text(paramName, std::to_string(v));
            }
        },
        paramValue);
}

// Without a placement the event goes out with no parameters, even if errorMsg is set. An empty
// placement is left out itself but lets the error through: InterFail with "" and "timeout" sends
// ad_inter_fail with only errormsg.
void AnalyticsManager::LogAdsEvent(AdsEvent eventType, const std::optional<std::string>& placement,
                                   const std::string& errorMsg) {
    auto it = AdsKey.find(eventType);
    // The constructor gives each enumerator a name, so this catches values cast from outside the
    // enumeration; ToString then prints their number.
    if (it == AdsKey.end()) {
        engine::Debug::Log("gg No such event type " + ToString(eventType));
        return;
    }
    std::vector<sdk::AnalyticsParameter> list;
    if (placement) {
        if (!placement->empty()) list.push_back(sdk::AnalyticsParameter::Text("placement", *placement));
        if (!errorMsg.empty()) list.push_back(sdk::AnalyticsParameter::Text("errormsg", errorMsg));
    }
    sdk::AnalyticsService::Instance().LogEvent(it->second, list);
}

void AnalyticsManager::SetUserProperty(const std::string& name, const std::string& value) {
    engine::Debug::Log(name + ": " + value);
    sdk::AnalyticsService::Instance().SetUserProperty(name, value);
}

// Asks the service directly, whereas RemoteConfig's getters read the preferences store, so the two
// can differ until a successful fetch has been copied over.
std::string AnalyticsManager::GetConfigData(const std::string& cfgName) const {
    return sdk::RemoteConfigService::Instance().GetValue(cfgName).StringValue();
}

void AnalyticsManager::RegisterType() {
    using engine::TypeRegistry;
    // LogGameEvent is overloaded, so the cast is needed to pick the form that takes only the event
    // name.
    TypeRegistry::Register<AnalyticsManager>("AnalyticsManager")
        .Base<engine::Component>()
        .Method("LogGameEvent",
                static_cast<void (AnalyticsManager::*)(const std::string&)>(&AnalyticsManager::LogGameEvent));
}

}  // namespace game
