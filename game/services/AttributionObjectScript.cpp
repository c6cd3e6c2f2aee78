/*
 * Hands the attribution service its host, account key and app identifier, then starts it and its
 * ad-revenue part. Init also receives this object as the listener, so the four conversion
 * callbacks arrive here, and initialized_ records the handover so that OnDestroy can take it back.
 * A callback passes its raw text to the service's own log and then writes a short entry to
 * ServiceLog.
 */
#include "game/services/AttributionObjectScript.h"

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/KeepFirstInstance.h"
#include "game/services/ServiceLog.h"
#include "game/services/ServiceSettings.h"
#include "sdk/attribution/AttributionService.h"

namespace game {

namespace {
constexpr const char* kAttributionName = "AttributionObjectScript";
}

void AttributionObjectScript::Awake() {
    if (!KeepFirstInstance(*this, registered_)) ServiceLog::Write(kAttributionName, "duplicate_removed");
}

void AttributionObjectScript::Start() {
    engine::Debug::Log("Attribution: starting");
    const ServiceSettings& settings = ServiceSettings::Current();
    // Values set on the component win. Each field is checked by itself, so one may come from the
    // scene and the other from the settings.
    if (devkey.empty()) devkey = settings.attributionDevKey;
    if (appID.empty()) appID = settings.attributionAppId;
    auto& sdk = sdk::AttributionService::Instance();
    sdk.SetHost("", sdk::AttributionService::kStandardHostName);
    ServiceLog::Write(kAttributionName, "host_set", {{"host", sdk.Host()}});
    sdk.Init(devkey, appID, this);
    // From here on the service has been given a pointer to this object, which OnDestroy must
    // withdraw.
    initialized_ = true;
    // Whether an account is set, never what it is.
    ServiceLog::Write(kAttributionName, "initialized", {{"keySet", !devkey.empty()}, {"appIdSet", !appID.empty()}});
    sdk.Start();
    ServiceLog::Write(kAttributionName, "started");
    sdk.StartAdRevenue();
    ServiceLog::Write(kAttributionName, "ad_revenue_started");
}

void AttributionObjectScript::OnDestroy() {
    // An object destroyed before its Start ran was never handed to the service.
    if (!initialized_) return;
    // A missing service is accepted here: with none left there is nothing to forget.
    if (sdk::AttributionService* sdk = sdk::AttributionService::Existing()) sdk->ForgetReceiver(this);
}

void AttributionObjectScript::OnConversionDataSuccess(const std::string& conversionData) {
    sdk::AttributionService::Instance().Log("onConversionDataSuccess", conversionData);
    // The map is what a campaign reader would use; the game reads nothing from it.
    const auto values = sdk::AttributionService::ToMap(conversionData);
    // Only the number of entries goes into this log.
    ServiceLog::Write(kAttributionName, "conversion_data", {{"values", values.size()}});
}

void AttributionObjectScript::OnConversionDataFail(const std::string& error) {
    sdk::AttributionService::Instance().Log("onConversionDataFail", error);
    ServiceLog::Write(kAttributionName, "conversion_data_failed", {{"error", error}});
}

void AttributionObjectScript::OnAppOpenAttribution(const std::string& attributionData) {
    sdk::AttributionService::Instance().Log("onAppOpenAttribution", attributionData);
    const auto values = sdk::AttributionService::ToMap(attributionData);
    ServiceLog::Write(kAttributionName, "app_open_attribution", {{"values", values.size()}});
}

void AttributionObjectScript::OnAppOpenAttributionFailure(const std::string& error) {
    sdk::AttributionService::Instance().Log("onAppOpenAttributionFailure", error);
    ServiceLog::Write(kAttributionName, "app_open_attribution_failed", {{"error", error}});
}

void AttributionObjectScript::RegisterType() {
    engine::TypeRegistry::Register<AttributionObjectScript>("AttributionObjectScript")
        .Base<engine::Component>()
        .Field("devkey", &AttributionObjectScript::devkey)
        .Field("appID", &AttributionObjectScript::appID);
}

}  // namespace game
