#include "game/ui/BackNavigation.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/ui/FadeMenu.h"
#include "game/ui/UIMenu.h"
#include "sdk/ads/AdSandbox.h"

namespace game {

bool BackNavigation::Route(engine::Transform& root) {
    // Mid-transition the screen being left is already gone for the player.
    if (FadeMenu* fade = FadeMenu::Existing()) {
        if (engine::GameObject* layer = fade->fadeMenu.Get(); layer && layer->ActiveInHierarchy()) return false;
    }
    if (sdk::AdSandbox* ads = sdk::AdSandbox::Existing(); ads && ads->FullScreenActive()) return false;
    // Hierarchy order is drawing order: the last open menu is the topmost.
    std::vector<UIMenu*> menus = root.gameObject().GetComponentsInChildren<UIMenu>();
    for (auto it = menus.rbegin(); it != menus.rend(); ++it) {
        UIMenu* menu = *it;
        if (!menu->IsActiveAndEnabled()) continue;
        if (menu->OnBack()) return true;
    }
    return false;
}

}  // namespace game
