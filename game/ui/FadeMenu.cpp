#include "game/ui/FadeMenu.h"

namespace game {

void FadeMenu::Fade(std::function<void()> onCovered) {
    if (onCovered) onCovered();
}

}  // namespace game
