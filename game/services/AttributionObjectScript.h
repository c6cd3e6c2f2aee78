#pragma once
// Starts the attribution service on its first frame: host, initialisation with the
// account key and app identifier, start, and its ad-revenue module (which the ad
// manager feeds). Receives the conversion callbacks: data are logged through the
// service's own logging function and turned into maps; failures are only logged.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "sdk/attribution/ConversionListener.h"

namespace game {

class AttributionObjectScript : public engine::Component, public sdk::ConversionListener {
public:
    static void RegisterType();

    // The attribution account; from the service settings when the scene leaves them
    // empty. Never written to a log.
    std::string devkey;
    std::string appID;

    // One per run: a later one removes itself.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnConversionDataSuccess(const std::string& conversionData) override;
    void OnConversionDataFail(const std::string& error) override;
    void OnAppOpenAttribution(const std::string& attributionData) override;
    void OnAppOpenAttributionFailure(const std::string& error) override;

private:
    static inline engine::Ref<AttributionObjectScript> registered_;
    bool initialized_ = false;
};

}  // namespace game
