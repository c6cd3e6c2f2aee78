#pragma once
// What the win and lose screens do alike: their buttons pop in, and they leave through a
// fade to the level, the main menu or the decor room.
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {

struct LevelEndScreen {
    // Stops the element's tweens and shrinks it to nothing, ready to pop in.
    static void ZeroScale(engine::Transform* t);
    static void PopIn(engine::Transform* t, float duration, float delay);

    // Hides the medium adverts and, behind the fade, `before` (if any), hides `screen` and
    // loads the current level with the in-game menu.
    static void LeaveToLevel(engine::GameObject& screen, std::function<void()> before = {});
    static void LeaveToMainMenu(engine::GameObject& screen);
    static void LeaveToDecor(engine::GameObject& screen);
};

}  // namespace game
