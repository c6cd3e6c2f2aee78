#pragma once
// The ads-loading screen that covers the game while a full-screen advert opens: the
// interface's AdsLoadingMenu, reached through the callbacks the flow connects
// (ConnectGameLayers), when the interface has one to show; otherwise only a note in
// the event log (kind "menu", "AdsLoadingMenu"). Tests may install their own handlers.
#include <functional>

namespace game {

class AdsLoadingCover {
public:
    static void SetHandlers(std::function<void()> show, std::function<void()> hide);
    // The interface's cover: each returns false when there is no screen to show or
    // hide (then the note is written).
    static void SetInterface(std::function<bool()> show, std::function<bool()> hide);
    static void Show();
    static void Hide();
    static bool Showing();
    // No test handlers, not showing (ProcessState::Reset); the interface stays connected.
    static void Reset();
};

}  // namespace game
