#pragma once
// Receives the attribution service's conversion callbacks. Data arrive as the service's
// own JSON text; `AttributionService::ToMap` turns it into a map.
#include <string>

namespace sdk {

class ConversionListener {
public:
    virtual ~ConversionListener() = default;
    virtual void OnConversionDataSuccess(const std::string& conversionData) = 0;
    virtual void OnConversionDataFail(const std::string& error) = 0;
    virtual void OnAppOpenAttribution(const std::string& attributionData) = 0;
    virtual void OnAppOpenAttributionFailure(const std::string& error) = 0;
};

}  // namespace sdk
