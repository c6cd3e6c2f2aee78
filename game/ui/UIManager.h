#pragma once
// Opens the game's screens. This first version only records that the win or lose
// screen was asked for (event log kind "menu", and counters); the screens come with
// the menu work.
#include <string>

#include "game/core/Singleton.h"

namespace game {

class UIManager : public Singleton<UIManager> {
public:
    // Decor type open in the decor menu; the decor price rule reads it.
    int currentTypeDecortItem = 0;

    void ShowWinMenu();
    void ShowLoseMenu();

    int winMenuShown = 0;
    int loseMenuShown = 0;
    std::string lastMenu;

private:
    void Shown(const std::string& menu);
};

}  // namespace game
