#include "engine/app/Main.h"

#include <cstdio>

namespace engine {
int RunMain(int, char**) {
    std::puts("snoutline");
    return 0;
}
}  // namespace engine
