#pragma once
// The transition that covers the screen before a scene or level change. This first
// version has no picture yet: the screen counts as covered at once.
#include <functional>

#include "game/core/Singleton.h"

namespace game {

class FadeMenu : public Singleton<FadeMenu> {
public:
    void Fade(std::function<void()> onCovered);
};

}  // namespace game
