#pragma once
// The five-star rating pop-up. Rating at or above the remote threshold asks the review
// service for its dialog; any rating marks the game as rated. Its dog wears the
// player's equipped skin.
#include <vector>

#include "engine/core/Object.h"
#include "game/ui/UIMenu.h"

namespace engine {
class Image;
class SkeletonGraphic;
}  // namespace engine

namespace game {

class RatePanel : public UIMenu {
public:
    static void RegisterType();
    engine::Ref<engine::Transform> popup;
    std::vector<engine::Ref<engine::GameObject>> stars;
    engine::Ref<engine::Image> bg;
    engine::Ref<engine::SkeletonGraphic> dogAnim;
    engine::Ref<engine::SkeletonGraphic> mouthAnim;
    int scoreRate = 0;

    void Show() override;
    void Hide() override;
    bool OnBack() override;

    // `index`: the rating the star stands for, 1 for the first.
    void PressedStarBtn(int index);
    void PressedRateBtn();
};

}  // namespace game
