#pragma once
// Counters and money stop at the ends of their range instead of wrapping.
#include <cstdint>
#include <limits>

namespace game {

inline int32_t SaturatingAdd(int32_t a, int32_t b) {
    int32_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
    return sum;
}

}  // namespace game
