/*
 * Reads typed members out of parsed JSON and reports the first problem as a text that includes its
 * path. An absent member counts as success and leaves the output untouched, so callers set
 * defaults beforehand. A member that is present with the wrong type, null included, is an error.
 */
#include "game/core/JsonFields.h"

#include <limits>

#include "engine/assets/JsonParse.h"

namespace game {

std::string JsonFields::Join(const std::string& where, const char* member) {
    // "shop" and "price" give "shop.price"; at the top level the member stands alone.
    return where.empty() ? std::string(member) : where + "." + member;
}

bool JsonFields::ParseObject(const std::string& text, const std::string& what, Json& out, std::string& error) {
    std::string why;
    if (!engine::ParseJson(text, out, why)) {
        error = what + ": not valid JSON (" + why + ")";
        return false;
    }
    if (!out.is_object()) {
        error = what + ": expected a JSON object at the top level";
        return false;
    }
    return true;
}

bool JsonFields::Int(const Json& obj, const char* member, int32_t& out, const std::string& where, std::string& error) {
    auto it = obj.find(member);
    if (it == obj.end()) return true;
    if (it->is_number_integer()) {
        auto v = it->get<int64_t>();
        // A value above the signed 64-bit range cannot be held in v, so it is marked with -1. That
        // would pass the 32-bit limits, which is why the test below also rejects a negative v from
        // an unsigned number.
        if (it->is_number_unsigned() && it->get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max())) v = -1;
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max() ||
            (it->is_number_unsigned() && v < 0)) {
            error = Join(where, member) + ": " + it->dump() + " does not fit a 32-bit whole number";
            return false;
        }
        out = static_cast<int32_t>(v);
        return true;
    }
    // A number with a fraction part ends up here too, even 3.0.
    error = Join(where, member) + ": expected a whole number, found " + it->dump();
    return false;
}

bool JsonFields::Text(const Json& obj, const char* member, std::string& out, const std::string& where,
                      std::string& error) {
    auto it = obj.find(member);
    if (it == obj.end()) return true;
    if (!it->is_string()) {
        error = Join(where, member) + ": expected a text, found " + it->dump();
        return false;
    }
    out = it->get<std::string>();
    return true;
}

bool JsonFields::Array(const Json& obj, const char* member, const std::string& where, std::string& error,
                       const std::function<bool(const Json&, const std::string&)>& each) {
    auto it = obj.find(member);
    if (it == obj.end()) return true;
    std::string at = Join(where, member);
    if (!it->is_array()) {
        error = at + ": expected an array";
        return false;
    }
    for (size_t i = 0; i < it->size(); ++i)
        if (!each((*it)[i], at + "[" + std::to_string(i) + "]")) return false;
    return true;
}

bool JsonFields::ObjectArray(const Json& obj, const char* member, const std::string& where, std::string& error,
                             const std::function<bool(const Json&, const std::string&)>& each) {
    // Capturing by reference is fine because Array calls this before it returns.
    return Array(obj, member, where, error, [&](const Json& e, const std::string& at) {
        if (!e.is_object()) {
            error = at + ": expected an object";
            return false;
        }
        return each(e, at);
    });
}

}  // namespace game
