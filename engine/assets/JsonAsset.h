#pragma once
// A parsed JSON document by resource path (.json). Malformed files do not load; the
// reason names the file, line and column.
#include <string>

#include "engine/assets/Json.h"

namespace engine {

struct JsonAsset {
    std::string path;
    Json json;
};

// Parses text without exceptions; false with "line L, column C: why".
bool ParseJson(const std::string& text, Json& out, std::string& error);

}  // namespace engine
