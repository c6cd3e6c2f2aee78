#pragma once
// A component as T, or null, for a T with subclasses (a layout group, a graphic), where
// ComponentCast's one type comparison cannot answer. The interface asks it of every
// component of every interface object each frame, and a dynamic_cast that fails walks
// the whole class tree; here each dynamic type is looked up once and its answer kept
// in a short sorted list (one per thread: engines of separate threads share nothing).
#include <algorithm>
#include <functional>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/ComponentCast.h"

namespace engine {

template <class T>
T* KnownTypeCast(Component* c) {
    if constexpr (std::is_final_v<T>) {
        return ComponentCast<T>(c);
    } else {
        if (!c) return nullptr;
        struct Known {
            const std::type_info* type;
            bool is;
        };
        thread_local std::vector<Known> known;  // sorted by address; a program has few types
        const std::type_info* type = &typeid(*c);
        auto it = std::lower_bound(known.begin(), known.end(), type,
                                   [](const Known& k, const std::type_info* t) { return std::less<>{}(k.type, t); });
        if (it == known.end() || it->type != type) it = known.insert(it, {type, dynamic_cast<T*>(c) != nullptr});
        // T is a plain base of the component's type, so the static cast lands where a
        // dynamic one would.
        return it->is ? static_cast<T*>(c) : nullptr;
    }
}

}  // namespace engine
