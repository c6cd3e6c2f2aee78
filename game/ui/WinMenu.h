#pragma once
// The screen after a won level: advances the profile, pays the coin bonus with the
// coin fly, and fills the skin-reward bar one fifth per win; the fifth opens the
// try-skin offer.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/ui/UIMenu.h"

namespace engine {
class Image;
class Text;
class SkeletonGraphic;
class RectTransform;
}  // namespace engine

namespace game {

class WinMenu : public UIMenu {
public:
    static void RegisterType();
    static constexpr float kFullBar = 500.0f;
    static constexpr int kWinsPerReward = 5;

    engine::Ref<engine::Image> bg;
    engine::Ref<engine::Text> levelTxt;
    engine::Ref<engine::GameObject> rewardObj;
    engine::Ref<engine::SkeletonGraphic> dogAnim;
    engine::Ref<engine::SkeletonGraphic> mouthAnim;
    engine::Ref<engine::SkeletonGraphic> dogRewardAnim;
    engine::Ref<engine::SkeletonGraphic> mouthRewardAnim;
    engine::Ref<engine::RectTransform> progressRect;
    engine::Ref<engine::Text> progressTxt;
    engine::Ref<engine::Text> coinTxt;
    engine::Ref<engine::Transform> nextBtn;
    engine::Ref<engine::Transform> retryBtn;
    engine::Ref<engine::Transform> backBtn;
    engine::Ref<engine::Transform> content;
    engine::Ref<engine::Transform> decorBtn;
    engine::Ref<engine::GameObject> confettiVFX;
    int coinBonus = 10;

    void Start() override;
    void Show() override;
    bool OnBack() override;

    void ChangeSkin();
    void CheckShowTutorialDecor();
    void PressedNextBtn();
    void PressedRetryBtn();
    void PressedDecorBtn();
    void PressedBackBtn();
    void PressedSkinBtn();

    // The texts the percentage run shows, in order (the first is replaced at once).
    static std::vector<int> PercentSteps(int current, int next);

private:
    void CheckSkinReward();
    void ShowProgress();
    engine::Routine PercentRun(int current, int next, float duration);
    bool subscribed_ = false;
};

}  // namespace game
