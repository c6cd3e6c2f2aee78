#pragma once
// Evaluation of a keyed curve of up to four values, shared by clip tracks and skeleton
// timelines. A key type has `time`, `v[4]`, `ease` (shape to the next key) and `step`.
#include <algorithm>
#include <vector>

#include "engine/motion/Ease.h"

namespace engine {

// Writes the curve's value at `time` to `out`: zeros without keys, the end keys' values
// outside them, and `hold` keeps each key's value until the next one (as `step` does).
template <class Key>
void EvaluateKeys(const std::vector<Key>& keys, float time, bool hold, float out[4]) {
    for (int i = 0; i < 4; ++i) out[i] = 0;
    if (keys.empty()) return;
    if (time <= keys.front().time || keys.size() == 1) {
        std::copy(keys.front().v, keys.front().v + 4, out);
        return;
    }
    if (time >= keys.back().time) {
        std::copy(keys.back().v, keys.back().v + 4, out);
        return;
    }
    // First key after `time`; the segment runs from the one before it.
    auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& b = *it;
    const Key& a = *(it - 1);
    if (a.step || hold || b.time <= a.time) {
        std::copy(a.v, a.v + 4, out);
        return;
    }
    float u = EaseValue(a.ease, (time - a.time) / (b.time - a.time));
    for (int i = 0; i < 4; ++i) out[i] = a.v[i] + (b.v[i] - a.v[i]) * u;
}

}  // namespace engine
