#pragma once
// The ads-loading screen that covers the game while a full-screen advert opens: the
// menu manager's AdsLoadingMenu when the scene has a menu manager, otherwise only a
// note in the event log (kind "menu", "AdsLoadingMenu"). Tests may install their own.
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
