#pragma once
// The screen after a lost level: replay, skip for a rewarded advert, home, decor and
// the skin shop.
#include "engine/core/Object.h"
#include "game/ui/UIMenu.h"

namespace engine {
class Image;
class Text;
class SkeletonGraphic;
}  // namespace engine

namespace game {

class LoseMenu : public UIMenu {
public:
    static void RegisterType();
    engine::Ref<engine::Text> levelTxt;
    engine::Ref<engine::Image> bg;
    engine::Ref<engine::SkeletonGraphic> dogAnim;
    engine::Ref<engine::SkeletonGraphic> mouthAnim;
    engine::Ref<engine::Transform> nextBtn;
    engine::Ref<engine::Transform> replayBtn;
    engine::Ref<engine::Transform> backBtn;
    engine::Ref<engine::Transform> decorBtn;
    engine::Ref<engine::Transform> content;

    void Start() override;
    void Show() override;
    bool OnBack() override;

    void PressedReplayBtn();
    void PressedSkipBtn();
    void PressedSkinBtn();
    void PressedBackBtn();
    void PressedDecorBtn();

private:
    bool subscribed_ = false;
};

}  // namespace game
