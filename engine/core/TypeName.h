#pragma once
// The simple (unqualified, readable) name of a C++ type, for naming objects after classes.
#include <string>
#include <typeinfo>

namespace engine {

// "game::GameManager" → "GameManager"; template arguments are kept.
std::string SimpleTypeName(const std::type_info& type);

template <class T>
std::string SimpleTypeName() {
    return SimpleTypeName(typeid(T));
}

}  // namespace engine
