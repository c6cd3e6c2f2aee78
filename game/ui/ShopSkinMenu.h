#pragma once
// The skin shop: one card per dog skin of the catalogue, built on the first opening and
// refreshed on every later one. Opened from the main menu, or above the win or lose
// screen, to which closing it returns.
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "game/ui/UIMenu.h"

namespace engine {
class Prefab;
class RectTransform;
}  // namespace engine

namespace game {

class ItemUI;

class ShopSkinMenu : public UIMenu {
public:
    static void RegisterType();

    engine::Ref<engine::RectTransform> parentItemUI;
    std::shared_ptr<engine::Prefab> itemUITemplate;
    std::vector<engine::Ref<ItemUI>> itemUIs;

    void Show() override;
    void Hide() override;
    bool OnBack() override;
    // The close button (and the back key): Hide.
    void PressedBackBtn();

private:
    void ReloadItems();
    // The win or lose screen this shop was opened above, if it is still open.
    static bool OverLevelEndScreen();

    bool heldMrec_ = false;
};

}  // namespace game
