#pragma once
// How a panel's popup comes and goes: it grows from nothing, and shrinks away before the
// panel switches off.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {

struct PopupMotion {
    // From zero to full size over `duration`, overshooting a little.
    static void PopIn(engine::Transform* popup, float duration);
    // Shrinks the popup, then deactivates `panel`; without a popup the panel goes at once.
    static void PopOutAndHide(engine::Transform* popup, engine::GameObject& panel);
};

}  // namespace game
