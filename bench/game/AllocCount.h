#pragma once
// Heap allocations made by this program so far (operator new, every form), so a
// benchmark can report allocations per frame.
#include <cstdint>

namespace bench {
int64_t Allocations();
}
