#pragma once
// One remote value, read as text, as a 64-bit whole number or as a boolean. A key the
// service does not know reads as "", 0 and false.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace sdk {

class ConfigValue {
public:
    ConfigValue() = default;
    explicit ConfigValue(nlohmann::json value) : value_(std::move(value)), known_(true) {}

    bool Known() const { return known_; }
    // Texts as they are, numbers in decimal, booleans "true"/"false", objects and
    // arrays as compact JSON.
    std::string StringValue() const;
    // Whole numbers as they are, real numbers cut toward zero, texts that are a whole
    // number parsed; anything else 0.
    int64_t LongValue() const;
    // Booleans as they are; the texts "true"/"1" (any case) and the number 1 are true.
    bool BooleanValue() const;

    // The same reads for a caller that must tell a wrong kind from a real value: empty
    // for an unknown key or a value that is not of the kind asked for.
    // Whole numbers: integers in 64 bits, real numbers within that range (cut toward
    // zero), texts that are a whole number.
    std::optional<int64_t> AsWholeNumber() const;
    // Booleans, the numbers 0 and 1, the texts "true", "false", "1" and "0" (any case).
    std::optional<bool> AsBoolean() const;
    // Texts as they are, objects as compact JSON.
    std::optional<std::string> AsText() const;
    // What the value is, for messages: "the text \"three\"", "an array".
    std::string Describe() const;

private:
    nlohmann::json value_;
    bool known_ = false;
};

}  // namespace sdk
