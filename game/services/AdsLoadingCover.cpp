#include "game/services/AdsLoadingCover.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/ui/AdsLoadingMenu.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {
struct State {
    std::function<void()> show, hide;
    bool showing = false;
};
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

void AdsLoadingCover::Show() {
    S().showing = true;
    if (S().show) {
        S().show();
        return;
    }
    // Only a menu manager that exists already: the start-up scene has none to create.
    if (UIManager* ui = engine::GameObject::FindObjectOfType<UIManager>())
        ui->ShowAdsLoadingMenu();
    else
        Note("show");
}

void AdsLoadingCover::Hide() {
    S().showing = false;
    if (S().hide) {
        S().hide();
        return;
    }
    if (AdsLoadingMenu* menu = engine::GameObject::FindObjectOfType<AdsLoadingMenu>())
        menu->Hide();
    else
        Note("hide");
}

bool AdsLoadingCover::Showing() { return S().showing; }

}  // namespace game
