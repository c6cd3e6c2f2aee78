#include "game/ui/AdsLoadingMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace game {

void AdsLoadingMenu::Hide() {
    UIMenu::Hide();
    gameObject().SetActive(false);
}

void AdsLoadingMenu::RegisterType() {
    using engine::TypeRegistry;
    TypeRegistry::Register<AdsLoadingMenu>("AdsLoadingMenu").Base<UIMenu>();
}

}  // namespace game
