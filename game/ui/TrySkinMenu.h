#pragma once
// The offer that ends the skin-reward progress: the reward skin for a rewarded advert.
#include "engine/core/Object.h"
#include "game/ui/UIMenu.h"

namespace engine {
class Image;
class SkeletonGraphic;
}  // namespace engine

namespace game {

class TrySkinMenu : public UIMenu {
public:
    static void RegisterType();
    engine::Ref<engine::Image> bg;
    engine::Ref<engine::SkeletonGraphic> dogAnim;
    engine::Ref<engine::SkeletonGraphic> mouthAnim;
    engine::Ref<engine::Transform> board;
    engine::Ref<engine::Transform> takeItBtn;
    engine::Ref<engine::Transform> skipBtn;
    int id = -1;

    void Show() override;
    void Hide() override;
    bool OnBack() override;
    void PressedTakeItBtn();
    void PressedNoThankBtn();
};

}  // namespace game
