#pragma once
// The home screen of the game scene, over the player's room: level number, the dog in
// its equipped skin, the pulsing play hint, buttons to the other screens, the skin
// badge, the fold-out settings column (music, sound, vibration, stored at once) and
// the cross-promotion slot. Showing it may open the free try-decor offer, once a run.
#include <memory>

#include "engine/core/Object.h"
#include "game/ui/UIMenu.h"

namespace engine {
class Animation;
class Prefab;
class RectTransform;
class SkeletonGraphic;
class Text;
}  // namespace engine

namespace game {

class MainMenu : public UIMenu {
public:
    static void RegisterType();
    static constexpr float kHintDelay = 2.0f;
    static constexpr float kHintRepeat = 5.0f;
    static constexpr float kBottomHiddenY = -800.0f;
    // Unfolded anchored y of the three toggles, and how long each takes to get there.
    static constexpr float kMusicY = -136.0f, kSoundY = -254.0f, kVibrateY = -372.0f;
    static constexpr float kFoldedY = -4.0f;

    engine::Ref<engine::GameObject> noticeSkin;
    // Badge on the toilet-shop button: some toilet can be taken.
    engine::Ref<engine::GameObject> noticeToilet;
    engine::Ref<engine::Animation> hintPlay;
    engine::Ref<engine::Text> levelTxt;
    engine::Ref<engine::Transform> playBtn;
    engine::Ref<engine::Transform> settingBtn;
    engine::Ref<engine::SkeletonGraphic> dogAnim;
    engine::Ref<engine::SkeletonGraphic> mouthAnim;
    engine::Ref<engine::RectTransform> bottomRect;
    std::shared_ptr<engine::Prefab> templateCrossPromotion;
    engine::Ref<engine::Transform> parentCrossPromotion;
    bool isShowDecorReward = false;
    bool showCrossPromotion = false;
    engine::Ref<engine::GameObject> onMusic, offMusic, onSound, offSound, onVibrate, offVibrate;
    engine::Ref<engine::GameObject> boardSettingExpand;
    engine::Ref<engine::RectTransform> musicBtn, soundBtn, vibrateBtn;
    bool expandSetting = false;

    void Start() override;
    void Show() override;
    void Hide() override;
    bool OnBack() override;

    void CheckSkin();
    void SetNotice();
    void HintPlay();

    void PressedPlayBtn();
    void PressedLevelBtn();
    void PressedDecorBtn();
    void PressedSkinBtn();
    void PressedToiletBtn();
    void PressedSettingBtn();
    void PressedMusicBtn();
    void PressedSoundBtn();
    void PressedVibrateBtn();

private:
    void EntryAnimation();
    void RefreshFaces();
    void CheckTryDecor();
    void Unfold();
    void Fold();
    void FoldAtOnce();
    // Whether the screen at `path` has been built (its layout ships with the game).
    static bool ScreenExists(const char* path);

    bool subscribed_ = false;
};

}  // namespace game
