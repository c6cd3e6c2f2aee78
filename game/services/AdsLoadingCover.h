#pragma once
// The ads-loading screen that covers the game while a full-screen advert opens. The
// menus install how it is shown and hidden; until they do, the cover is only noted
// in the event log (kind "menu", "AdsLoadingMenu").
#include <functional>

namespace game {

class AdsLoadingCover {
public:
    static void SetHandlers(std::function<void()> show, std::function<void()> hide);
    static void Show();
    static void Hide();
    static bool Showing();
};

}  // namespace game
