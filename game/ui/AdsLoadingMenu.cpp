#include "game/ui/AdsLoadingMenu.h"

#include "engine/core/GameObject.h"

namespace game {

void AdsLoadingMenu::Hide() {
    UIMenu::Hide();
    gameObject().SetActive(false);
}

}  // namespace game
