#pragma once
// What gameplay asks of the screens around it: the level background, coins paid by a
// gift (with the coin-fly effect) and the half width of the visible world (clouds).
// The interface installs its own handlers; until then the defaults below serve, so a
// level plays headless with no menus at all.
#include <functional>

#include "engine/core/Math.h"

namespace game {

struct GameplayHooks {
    // Shows background `id` ("BG/" + id); a negative id hides it. Default: nothing.
    static std::function<void(int id)>& SetBackground();
    // Credits `amount` coins, shown flying from `worldPos`. Default: straight into the
    // player profile.
    static std::function<void(int amount, engine::Vec3 worldPos)>& AddGold();
    // Half the width of the visible world. Default: from the main camera (0 without one).
    static std::function<float()>& CameraHalfWidth();

    // Back to the defaults (tests).
    static void Reset();
};

}  // namespace game
