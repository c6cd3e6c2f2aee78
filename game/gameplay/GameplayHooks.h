#pragma once
// What gameplay asks of the screens around it: the level background, coins paid by a
// gift (with the coin-fly effect) and the half width of the visible world (clouds).
// The interface installs its own handlers; until then the defaults below serve, so a
// level plays headless with no menus at all.
#include <functional>
#include <string>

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

// What gameplay asks of the services, connected once by the flow (ConnectGameLayers).
struct GameplayLinks {
    // Asks for the rewarded advert at `placement`; `onCompleted` runs only when it was
    // watched to the end. Unset (no advert service): the request is dropped.
    std::function<void(const std::string& placement, std::function<void()> onCompleted)> showRewarded;

    static GameplayLinks& Connect();
};

}  // namespace game
