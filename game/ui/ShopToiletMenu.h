#pragma once
// The toilet shop: one card per toilet of the catalogue, opened from the main menu and
// closing back to it.
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "game/ui/UIMenu.h"

namespace engine {
class Prefab;
class RectTransform;
}  // namespace engine

namespace game {

class ToiletItemUI;

class ShopToiletMenu : public UIMenu {
public:
    static void RegisterType();

    engine::Ref<engine::RectTransform> parentItemUI;
    // Authored; nothing is attached to it.
    engine::Ref<engine::GameObject> adsBtn;
    std::shared_ptr<engine::Prefab> itemUITemplate;
    std::vector<engine::Ref<ToiletItemUI>> itemUIs;

    void Show() override;
    void Hide() override;
    bool OnBack() override;
    // The close button (and the back key): Hide.
    void PressedBackBtn();

private:
    void ReloadItems();
};

}  // namespace game
