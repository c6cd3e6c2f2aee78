#pragma once
// The toilet offer: a random toilet the player does not own, given outright on request.
#include "engine/core/Object.h"
#include "game/ui/UIMenu.h"

namespace engine {
class Image;
}

namespace game {

class TryToiletMenu : public UIMenu {
public:
    static void RegisterType();

    engine::Ref<engine::Image> toiletMaleImg;
    engine::Ref<engine::Image> toiletFemaleImg;
    engine::Ref<engine::Image> bg;
    engine::Ref<engine::Transform> board;
    engine::Ref<engine::Transform> takeItBtn;
    engine::Ref<engine::Transform> skipBtn;
    int id = -1;

    void Show() override;
    void Hide() override;
    bool OnBack() override;
    void PressedTakeItBtn();
    // The decline button (and the back key): Hide.
    void PressedNoThankBtn();
};

}  // namespace game
