#pragma once
// The level select: a scrolling grid of every level, passed, current or locked, with a
// medium advert under it. A cell plays its level behind the fade.
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "game/ui/UIMenu.h"

namespace engine {
class Prefab;
class RectTransform;
}  // namespace engine

namespace game {

class LevelItemUi;

class LevelMenu : public UIMenu {
public:
    static void RegisterType();

    // Bottom offsets of the grid's viewport: room for the banner, or for the medium advert.
    static constexpr float kBottomBanner = 200.0f;
    static constexpr float kBottomMrec = 791.0f;

    engine::Ref<engine::RectTransform> parentItemUI;
    engine::Ref<engine::RectTransform> scrollRect;
    std::shared_ptr<engine::Prefab> itemUITemplate;
    std::vector<engine::Ref<LevelItemUi>> itemUIs;

    void Start() override;
    void Show() override;
    void Hide() override;
    bool OnBack() override;
    // The back button (and the back key): to the main menu.
    void PressedBackBtn();
};

}  // namespace game
