#include "engine/app/AppPause.h"

#include <utility>
#include <vector>

namespace engine {
namespace {
struct State {
    std::vector<std::pair<int, AppPause::Listener>> listeners;
    int next = 1;
    bool paused = false;
};
// Never destroyed: services that are themselves static (the ad sandbox) remove their
// listeners while the process exits, after function statics made later are gone.
State& S() {
    static State* s = new State;
    return *s;
}
}  // namespace

int AppPause::AddListener(Listener fn) {
    int id = S().next++;
    S().listeners.emplace_back(id, std::move(fn));
    return id;
}

void AppPause::RemoveListener(int id) {
    auto& l = S().listeners;
    for (auto it = l.begin(); it != l.end(); ++it)
        if (it->first == id) {
            l.erase(it);
            return;
        }
}

bool AppPause::Paused() { return S().paused; }

void AppPause::Notify(bool paused) {
    if (S().paused == paused) return;
    S().paused = paused;
    // A copy: a listener may remove itself.
    auto copy = S().listeners;
    for (auto& [id, fn] : copy)
        if (fn) fn(paused);
}

}  // namespace engine
