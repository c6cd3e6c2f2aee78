#include "game/ui/AdsLoadingMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace game {

void AdsLoadingMenu::Hide() {
    UIMenu::Hide();
    gameObject().SetActive(false);
}

// The advert about to open owns the screen; back waits for it.
bool AdsLoadingMenu::OnBack() { return true; }

void AdsLoadingMenu::RegisterType() {
    using engine::TypeRegistry;
    TypeRegistry::Register<AdsLoadingMenu>("AdsLoadingMenu").Base<UIMenu>();
}

}  // namespace game
