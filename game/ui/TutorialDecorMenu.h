#pragma once
// The one-time pop-up the win screen opens for new players: the dog invites them into
// the decor menu (go) or the pop-up closes and the win screen's medium advert returns.
#include "engine/core/Object.h"
#include "game/ui/UIMenu.h"

namespace engine {
class Image;
class SkeletonGraphic;
}  // namespace engine

namespace game {

class TutorialDecorMenu : public UIMenu {
public:
    static void RegisterType();

    static constexpr const char* kShownKey = "FirstShowTutDecor";

    engine::Ref<engine::Transform> popup;
    engine::Ref<engine::Image> bg;
    engine::Ref<engine::SkeletonGraphic> dogAnim;
    engine::Ref<engine::SkeletonGraphic> mouthAnim;
    bool isBack = false;

    void Show() override;
    void Hide() override;
    bool OnBack() override;
    void PressedBackBtn();
    void PressedGoBtn();
};

}  // namespace game
