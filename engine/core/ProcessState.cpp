/*
 * Collects reset callbacks in one process-wide list and runs them in the order they were added.
 */
#include "engine/core/ProcessState.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {

namespace {
struct Owned {
    std::string name;
    std::function<void()> reset;
};
std::vector<Owned>& Registry() {
    // Built on first use, so static initialisers in other files can register at any point.
    static std::vector<Owned> owned;
    return owned;
}
}  // namespace

bool ProcessState::Own(const char* name, std::function<void()> reset) {
    Registry().push_back({name, std::move(reset)});
    return true;
}

void ProcessState::Reset() {
    for (const Owned& o : Registry()) o.reset();
}

}  // namespace engine
