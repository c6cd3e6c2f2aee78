#include "game/ui/AdsLoadingMenu.h"

#include "engine/core/GameObject.h"

namespace game {

void AdsLoadingMenu::Hide() {
    UIMenu::Hide();
    gameObject().SetActive(false);
}

// The advert about to open owns the screen; back waits for it.
bool AdsLoadingMenu::OnBack() { return true; }

}  // namespace game
