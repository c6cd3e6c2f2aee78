#include "sdk/remoteconfig/ConfigValue.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace sdk {

std::string ConfigValue::StringValue() const {
    if (!known_ || value_.is_null()) return {};
    if (value_.is_string()) return value_.get<std::string>();
    if (value_.is_boolean()) return value_.get<bool>() ? "true" : "false";
    return value_.dump();
}

int64_t ConfigValue::LongValue() const {
    if (!known_) return 0;
    if (value_.is_number_unsigned()) {
        auto u = value_.get<uint64_t>();
        return static_cast<int64_t>(u);  // wraps, as a 64-bit read of the bits would
    }
    if (value_.is_number_integer()) return value_.get<int64_t>();
    if (value_.is_number_float()) {
        double d = value_.get<double>();
        if (!std::isfinite(d) || d >= 9.2e18 || d <= -9.2e18) return 0;
        return static_cast<int64_t>(d);
    }
    if (value_.is_string()) {
        const std::string s = value_.get<std::string>();
        if (s.empty()) return 0;
        errno = 0;
        char* end = nullptr;
        long long v = std::strtoll(s.c_str(), &end, 10);
        if (errno != 0 || end == s.c_str() || *end != '\0') return 0;
        return v;
    }
    return 0;
}

bool ConfigValue::BooleanValue() const {
    if (!known_) return false;
    if (value_.is_boolean()) return value_.get<bool>();
    if (value_.is_number_integer()) return value_.get<int64_t>() == 1;
    if (value_.is_string()) {
        std::string s = value_.get<std::string>();
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
        return s == "true" || s == "1";
    }
    return false;
}

}  // namespace sdk
