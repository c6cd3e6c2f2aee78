#include <cstdio>

#include "engine/app/Main.h"

namespace engine {

// Stand-in until the window lands: the windowed game is not built yet, so say so and
// leave; headless runs work.
int RunWindowed(const AppOptions&, const GameHooks&) {
    std::fputs("snoutline: the windowed game is not built yet; run with --headless --script FILE\n", stderr);
    return 0;
}

}  // namespace engine
