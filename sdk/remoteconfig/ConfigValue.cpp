/*
 * Reads one JSON value as text, whole number or boolean, in two styles. The plain reads fall back
 * to "", 0 or false, while the As... reads return an empty optional, so a caller can tell a real 0
 * from a value of the wrong kind. Both check for an unknown key first and then test the JSON kinds
 * in turn. The stored value is not changed by a read.
 */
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
    // Has to come before the integer test below, because the JSON library counts unsigned numbers
    // as integers too.
    if (value_.is_number_unsigned()) {
        auto u = value_.get<uint64_t>();
        return static_cast<int64_t>(u);  // wraps, as a 64-bit read of the bits would
    }
    if (value_.is_number_integer()) return value_.get<int64_t>();
    if (value_.is_number_float()) {
        double d = value_.get<double>();
        // Casting a double outside the 64-bit range is undefined, so the bound sits a little below
        // 2^63 (about 9.223e18). 2.9 gives 2, -2.9 gives -2 and 1e19 gives 0.
        if (!std::isfinite(d) || d >= 9.2e18 || d <= -9.2e18) return 0;
        return static_cast<int64_t>(d);
    }
    if (value_.is_string()) {
        const std::string s = value_.get<std::string>();
        if (s.empty()) return 0;
        // strtoll reports overflow through errno but does not clear it on success; a stale error
        // would reject a good number.
        errno = 0;
        char* end = nullptr;
        long long v = std::strtoll(s.c_str(), &end, 10);
        // The whole text must be used up: "42" gives 42, while "42px" and "3.5" leave characters
        // over and give 0.
        if (errno != 0 || end == s.c_str() || *end != '\0') return 0;
        return v;
    }
    return 0;
}

bool ConfigValue::BooleanValue() const {
    if (!known_) return false;
    if (value_.is_boolean()) return value_.get<bool>();
    // A real number is not an integer kind, so 1.0 reads as false.
    if (value_.is_number_integer()) return value_.get<int64_t>() == 1;
    if (value_.is_string()) {
        std::string s = value_.get<std::string>();
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
        return s == "true" || s == "1";
    }
    return false;
}

std::optional<int64_t> ConfigValue::AsWholeNumber() const {
    if (!known_) return std::nullopt;
    if (value_.is_number_unsigned()) {
        auto u = value_.get<uint64_t>();
        // Refuses what LongValue wraps: 2^63 is empty here but reads there as the lowest 64-bit
        // number.
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
        return static_cast<int64_t>(u);
    }
    if (value_.is_number_integer()) return value_.get<int64_t>();
    if (value_.is_number_float()) {
        double d = value_.get<double>();
        if (!std::isfinite(d) || d >= 9.2e18 || d <= -9.2e18) return std::nullopt;
        return static_cast<int64_t>(d);
    }
    if (value_.is_string()) {
        const std::string s = value_.get<std::string>();
        errno = 0;
        char* end = nullptr;
        long long v = std::strtoll(s.c_str(), &end, 10);
        if (s.empty() || errno != 0 || end == s.c_str() || *end != '\0') return std::nullopt;
        return v;
    }
    return std::nullopt;
}

std::optional<bool> ConfigValue::AsBoolean() const {
    if (!known_) return std::nullopt;
    if (value_.is_boolean()) return value_.get<bool>();
    if (value_.is_number_integer()) {
        // Only 0 and 1 count: 2 is empty here, where BooleanValue answers false.
        if (value_ == 0) return false;
        if (value_ == 1) return true;
        return std::nullopt;
    }
    if (value_.is_string()) {
        std::string s = value_.get<std::string>();
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
        if (s == "true" || s == "1") return true;
        if (s == "false" || s == "0") return false;
    }
    return std::nullopt;
}

std::optional<std::string> ConfigValue::AsText() const {
    if (!known_) return std::nullopt;
    if (value_.is_string()) return value_.get<std::string>();
    // Numbers, booleans and arrays fall through to empty, although StringValue would write them
    // out.
    if (value_.is_object()) return value_.dump();
    return std::nullopt;
}

std::string ConfigValue::Describe() const {
    if (!known_) return "no value";
    if (value_.is_string()) {
        std::string s = value_.get<std::string>();
        if (s.size() > 40) s = s.substr(0, 40) + "...";
        // The cut above counts bytes and can split a UTF-8 character; the replace handler
        // substitutes the broken bytes where the default one would throw.
        return "the text " + nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    if (value_.is_array()) return "an array";
    if (value_.is_object()) return "an object";
    if (value_.is_null()) return "null";
    return "the " + std::string(value_.is_boolean() ? "boolean " : "number ") + value_.dump();
}

}  // namespace sdk
