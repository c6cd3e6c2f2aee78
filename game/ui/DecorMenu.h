#pragma once
// The decor menu over the room: a board of cards for one decor type at a time, with a
// button per type; buying with coins or a rewarded advert, equipping, and back to the
// main menu.
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "game/ui/UIMenu.h"

namespace engine {
class Prefab;
class RectTransform;
class Sprite;
}  // namespace engine

namespace game {

class DecorItemUI;

class DecorMenu : public UIMenu {
public:
    static void RegisterType();

    static constexpr float kBoardHiddenY = -500.0f;
    static constexpr float kBoardY = 289.0f;

    engine::Ref<engine::RectTransform> board;
    engine::Ref<engine::Transform> backBtn;
    engine::Ref<engine::Transform> parentItemUI;
    std::shared_ptr<engine::Prefab> itemUITemplate;
    std::shared_ptr<engine::Sprite> boardSelected;
    std::shared_ptr<engine::Sprite> boardUnselected;
    std::vector<engine::Ref<DecorItemUI>> itemUIs;
    // The mark on each type button, lit on the open type (index = decor type).
    std::vector<engine::Ref<engine::GameObject>> typeMarks;

    void Show() override;
    // Back to the main menu, banner on again (the back button, Escape).
    void Hide() override;
    bool OnBack() override;
    void PressedDecorItemBtn(int type);

private:
    void ReloadItemUI();
    void MarkType(int type);
};

}  // namespace game
