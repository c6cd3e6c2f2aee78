#pragma once
// One stored preference: the kind it was written with and its value.
#include <string>
#include <variant>

namespace engine {

using PreferenceValue = std::variant<int, float, std::string>;

}  // namespace engine
