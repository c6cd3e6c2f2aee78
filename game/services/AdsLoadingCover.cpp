/*
 * Routes showing and hiding of the advert cover to the first taker: an installed handler, then the
 * interface's callback, then a note in the event log. All calls share one process-wide state,
 * whose showing flag follows the last Show or Hide whichever route was taken.
 */
#include "game/services/AdsLoadingCover.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"

namespace game {

namespace {
struct State {
    std::function<void()> show, hide;
    std::function<bool()> uiShow, uiHide;
    bool showing = false;
};
// Built on first use, so it does not depend on the order of static initialisation.
State& S() {
    static State s;
    return s;
}
void Note(const char* action) {
    if (engine::Engine* e = engine::Engine::CurrentOrNull())
        e->Log().Write("menu", "AdsLoadingMenu", nlohmann::json{{"action", action}});
}
}  // namespace

void AdsLoadingCover::SetHandlers(std::function<void()> show, std::function<void()> hide) {
    S().show = std::move(show);
    S().hide = std::move(hide);
}

void AdsLoadingCover::SetInterface(std::function<bool()> show, std::function<bool()> hide) {
    S().uiShow = std::move(show);
    S().uiHide = std::move(hide);
}

void AdsLoadingCover::Show() {
    // Set before any callback runs, so a handler that asks Showing() already gets true.
    S().showing = true;
    if (S().show) {
        S().show();
        return;
    }
    // A missing callback and one that returns false both end in the note.
    if (!S().uiShow || !S().uiShow()) Note("show");
}

void AdsLoadingCover::Hide() {
    S().showing = false;
    if (S().hide) {
        S().hide();
        return;
    }
    if (!S().uiHide || !S().uiHide()) Note("hide");
}

bool AdsLoadingCover::Showing() { return S().showing; }

void AdsLoadingCover::Reset() {
    // uiShow and uiHide are left alone on purpose: the flow connects them separately.
    S().show = nullptr;
    S().hide = nullptr;
    S().showing = false;
}

}  // namespace game

namespace {
[[maybe_unused]] const bool kAdsCoverOwned =
    engine::ProcessState::Own("ads-loading cover", [] { game::AdsLoadingCover::Reset(); });
}  // namespace
