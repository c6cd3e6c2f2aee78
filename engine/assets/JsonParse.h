#pragma once
// The one entry through which outside JSON is read: assets, settings files, remote
// answers, scripts. A document nested deeper or larger than the limits is refused as
// a whole before it is parsed, so no later copy, dump or destruction can run out of
// stack, and nothing of it reaches the caller.
//
//   Json doc;
//   std::string why;
//   if (!ParseJson(text, doc, why)) Debug::LogError(file + ": " + why);
#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine {

struct JsonLimits {
    // Arrays and objects inside each other; the deepest shipped asset uses 16.
    size_t maxDepth = 64;
    size_t maxBytes = 16u * 1024u * 1024u;
};

inline JsonLimits DefaultJsonLimits() { return {}; }

// False with "line L, column C: why" (or the limit broken); `out` is untouched then.
bool ParseJson(const std::string& text, nlohmann::ordered_json& out, std::string& error,
               const JsonLimits& limits = DefaultJsonLimits());
bool ParseJson(const std::string& text, nlohmann::json& out, std::string& error,
               const JsonLimits& limits = DefaultJsonLimits());

// Only the limits: empty when `text` keeps them, else why not.
std::string CheckJsonLimits(const std::string& text, const JsonLimits& limits = DefaultJsonLimits());

}  // namespace engine
