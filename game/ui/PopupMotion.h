#pragma once
// How a panel's popup comes and goes: it grows from nothing, and shrinks away before the
// panel switches off.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/motion/Tween.h"

namespace engine {
class Image;
}

namespace game {

struct PopupMotion {
    // From zero to full size over `duration` after `delay`, overshooting a little.
    static void PopIn(engine::Transform* popup, float duration, float delay = 0.0f);
    static constexpr float kDimmerAlpha = 0.85f;
    // A screen's dimmer fades in from clear to 85 % black; the fade (a null handle without
    // a dimmer) takes an OnComplete.
    static engine::Tween FadeInDimmer(engine::Image* dimmer);
    // The dimmer clears again, quicker, from wherever its fade-in got to.
    static void FadeOutDimmer(engine::Image* dimmer);
    // Shrinks the popup, then deactivates `panel`; without a popup the panel goes at once.
    static void PopOutAndHide(engine::Transform* popup, engine::GameObject& panel);
};

}  // namespace game
