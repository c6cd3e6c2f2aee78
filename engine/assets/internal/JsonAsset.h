#pragma once
// A parsed JSON document by resource path (.json). Malformed files do not load; the
// reason names the file, line and column.
#include <string>

#include "engine/assets/Json.h"
#include "engine/assets/JsonParse.h"

namespace engine {

struct JsonAsset {
    std::string path;
    Json json;
};

}  // namespace engine
