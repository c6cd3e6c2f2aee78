/*
 * Keeps listeners under increasing tokens and calls them in the order they were added.
 */
#include "game/crosspromo/PresenterEvent.h"

#include <algorithm>

namespace game {

int PresenterEvent::Add(Listener fn) {
    int token = next_++;
    listeners_.push_back({token, std::move(fn)});
    return token;
}

// An unknown token removes nothing. Tokens start at 1, so a presenter's initial 0 matches no
// listener.
void PresenterEvent::Remove(int token) {
    listeners_.erase(
        std::remove_if(listeners_.begin(), listeners_.end(), [token](const Entry& e) { return e.token == token; }),
        listeners_.end());
}

void PresenterEvent::Raise(ICrossAdPresenter* presenter) const {
    auto copy = listeners_;
    for (const Entry& e : copy)
        if (e.fn) e.fn(presenter);
}

}  // namespace game
