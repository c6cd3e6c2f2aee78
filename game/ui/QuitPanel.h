#pragma once
// Asks before the game closes: back on the main menu opens it; Quit ends the run,
// Stay (or back again) closes it.
#include "engine/core/Object.h"
#include "game/ui/UIMenu.h"

namespace engine {
class Image;
}

namespace game {

class QuitPanel : public UIMenu {
public:
    static void RegisterType();
    engine::Ref<engine::Transform> popup;
    engine::Ref<engine::Image> bg;

    void Show() override;
    void Hide() override;
    bool OnBack() override;
    void PressedQuitBtn();
};

}  // namespace game
