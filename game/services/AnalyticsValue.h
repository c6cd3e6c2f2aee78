#pragma once
// A value of a map parameter handed to analytics, before conversion: texts, whole and
// real numbers of the widths the game uses, a "decimal" (long double), booleans and
// unsigned numbers (sent as their text), or nothing.
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace game {

using AnalyticsValue =
    std::variant<std::monostate, std::string, float, double, long double, int32_t, int64_t, uint32_t, uint64_t, bool>;
// In the order the parameters are sent.
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

}  // namespace game
