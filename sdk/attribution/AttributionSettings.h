#pragma once
// What the attribution stand-in answers once it is started: the conversion data of the
// install (or a failure), and optionally an app-open attribution (or its failure).
#include <string>

namespace sdk {

struct AttributionSettings {
    // A JSON object text; empty with no error: no conversion callback.
    std::string conversionData = R"({"status":"Organic","is_first_launch":true})";
    // Not empty: the conversion callback fails with this text instead.
    std::string conversionError;
    // As above, for the app-open attribution; nothing by default (no link opened the app).
    std::string appOpenAttribution;
    std::string appOpenAttributionError;
    // Real seconds from Start to the callbacks.
    double callbackLatencySeconds = 0.5;
};

inline AttributionSettings DefaultAttributionSettings() { return {}; }

}  // namespace sdk
