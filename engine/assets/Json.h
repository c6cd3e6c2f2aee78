#pragma once
// The JSON value used by prefabs and records. Ordered, so fields apply in the order
// they are written (a RectTransform's anchors before its position) and records write
// their members back in declaration order.
#include <nlohmann/json.hpp>

namespace engine {
using Json = nlohmann::ordered_json;
}
