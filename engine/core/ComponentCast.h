#pragma once
// A component (or transform) as T, or null: dynamic_cast, except that a final T is its
// own dynamic type, so one type comparison answers what a dynamic_cast would search the
// class tree for. The interface asks for some of these every frame (canvas groups above
// a button, a rect's parent rect).
#include <type_traits>
#include <typeinfo>

#include "engine/core/Component.h"

namespace engine {

template <class T, class From>
requires std::is_base_of_v<Component, From> T* ComponentCast(From* c) {
    if constexpr (std::is_final_v<T>) {
        // Every component type is linked into the one program, where it has a single
        // type_info object: its address answers. (type_info's == compares the names too,
        // for types copied into separately loaded libraries, none of which holds ours.)
        return c && &typeid(*c) == &typeid(T) ? static_cast<T*>(c) : nullptr;
    } else {
        return dynamic_cast<T*>(c);
    }
}

}  // namespace engine
