#include "game/ui/UIManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"

namespace game {

void UIManager::Shown(const std::string& menu) {
    lastMenu = menu;
    engine::Engine::Current().Log().Write("menu", menu, nlohmann::json{{"action", "show"}});
}

void UIManager::ShowWinMenu() {
    ++winMenuShown;
    Shown("WinMenu");
}

void UIManager::ShowLoseMenu() {
    ++loseMenuShown;
    Shown("LoseMenu");
}

}  // namespace game
