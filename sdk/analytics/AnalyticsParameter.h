#pragma once
// One analytics event parameter: a name and a text, a 64-bit whole number or a real.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>

namespace sdk {

struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, int64_t, double> value;

    static AnalyticsParameter Text(std::string n, std::string v) { return {std::move(n), std::move(v)}; }
    static AnalyticsParameter Integer(std::string n, int64_t v) { return {std::move(n), v}; }
    static AnalyticsParameter Real(std::string n, double v) { return {std::move(n), v}; }

    bool IsText() const { return value.index() == 0; }
    bool IsInteger() const { return value.index() == 1; }
    bool IsReal() const { return value.index() == 2; }
    // {"name":..,"type":"text"|"int"|"real","value":..}
    nlohmann::json ToJson() const;
};

}  // namespace sdk
