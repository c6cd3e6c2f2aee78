#pragma once
// Starts the analytics service, turns the game's event calls into analytics events
// with typed parameters, sets user properties and reads remote-configuration texts.
// When the service reports its dependencies ready it emits "ServicesInitial" and
// starts the remote-configuration fetch.
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/services/AdsEvent.h"
#include "game/services/AnalyticsValue.h"
#include "sdk/analytics/AnalyticsParameter.h"
#include "sdk/analytics/DependencyStatus.h"

namespace game {

class AnalyticsManager : public engine::Component {
public:
    static void RegisterType();
    AnalyticsManager();

    std::map<AdsEvent, std::string> AdsKey;
    sdk::DependencyStatus dependencyStatus = sdk::DependencyStatus::UnavailableOther;

    // One per run: a later one removes itself.
    void Awake() override;
    void Start() override;
    void Update() override;

    void LogGameEvent(const std::string& eventName);
    void LogGameEvent(const std::string& eventName, const std::string& paramName, const std::string& paramValue);
    void LogGameEvent(const std::string& eventName, const AnalyticsParams& parameters);
    static sdk::AnalyticsParameter ParseParameter(const std::string& paramName, const AnalyticsValue& paramValue);
    // A missing placement (std::nullopt) sends neither "placement" nor "errormsg".
    void LogAdsEvent(AdsEvent eventType, const std::optional<std::string>& placement, const std::string& errorMsg = "");
    void SetUserProperty(const std::string& name, const std::string& value);
    std::string GetConfigData(const std::string& cfgName) const;

    // True once the ready-handling ran in this run.
    bool ServicesStarted() const { return started_; }

    // The registered manager, or null.
    static AnalyticsManager* Existing() { return registered_.Live(); }

private:
    static inline engine::Ref<AnalyticsManager> registered_;
    void OnDependencies(sdk::DependencyStatus status);
    // The dependency answer may come from another thread; it waits here for Update.
    struct Inbox {
        std::mutex mutex;
        std::optional<sdk::DependencyStatus> status;
    };
    std::shared_ptr<Inbox> inbox_ = std::make_shared<Inbox>();
    bool answered_ = false;
    bool started_ = false;
};

}  // namespace game
