/*
 * Runs the home screen: Show refreshes everything that may have changed since the last visit,
 * plays the entry animation and starts the repeating play hint, and Hide stops the hint and folds
 * the settings column. Between the two, bus events keep the badges and the dog's skin current. The
 * buttons that open another screen hide this one first, except play, which hides it inside the
 * fade. The settings toggles write straight to UserConfig and then redraw from the stored value.
 * Most references may be dead, so they are read through Live and tested.
 */
#include "game/ui/MainMenu.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/EventBus.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/motion/Animation.h"
#include "engine/motion/SkeletonGraphic.h"
#include "engine/motion/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/EventVariables.h"
#include "game/gameplay/LevelHost.h"
#include "game/profile/UserConfig.h"
#include "game/services/MarlowBridge.h"
#include "game/ui/EconomyMenu.h"
#include "game/ui/FadeMenu.h"
#include "game/ui/NoticePanel.h"
#include "game/ui/Show.h"
#include "game/ui/SkinDresser.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {
// One value drives both objects, so the on and off pictures are never set to the same state.
void Face(const engine::Ref<engine::GameObject>& on, const engine::Ref<engine::GameObject>& off, bool value) {
    SetActive(on, value);
    SetActive(off, !value);
}

void MoveToggle(engine::RectTransform* button, float y, float seconds, engine::Ease ease, bool deactivateAtEnd) {
    if (!button) return;
    // Pressing the settings button quickly can start an unfold while a fold is still moving.
    // Without this, the fold's completion would switch off a button that has just been opened.
    engine::Tween::KillTweensOf(*button);
    auto tween = engine::Tween::AnchorPosY(*button, y, seconds).SetEase(ease);
    if (deactivateAtEnd) {
        // The tween may finish after the button is destroyed, so the callback checks a Ref rather
        // than keeping a raw pointer.
        engine::Ref<engine::GameObject> go(&button->gameObject());
        tween.OnComplete([go] {
            if (engine::GameObject* g = go.Live()) g->SetActive(false);
        });
    }
}
}  // namespace

void MainMenu::Start() {
    UIMenu::Start();
    if (subscribed_) return;
    subscribed_ = true;
    auto& bus = engine::Engine::Current().Events();
    // Spending coins changes what can still be bought, so the shop badges are worked out again.
    bus.Subscribe(
        EventVariables::SpendCoin, [this] { SetNotice(); }, this);
    bus.Subscribe(
        EventVariables::ChangeSkin, [this] { CheckSkin(); }, this);
}

// Safe to repeat, since each step sets its state afresh. CheckTryDecor comes last because it may
// open another menu on top of the finished screen.
void MainMenu::Show() {
    UIMenu::Show();
    SetNotice();
    CheckSkin();
    EntryAnimation();
    if (UIManager* ui = UIManager::Existing()) ui->SetBG(-1);
    // The balance shows on the main menu however it was reached, the game's start too.
    if (EconomyMenu* e = EconomyMenu::Instance()) e->Show();
    if (engine::Text* t = levelTxt.Live()) t->SetText("Level " + std::to_string(UserConfig::Instance().CurLevel()));
    // Cancelled first so that showing the menu twice leaves one timer. The hint then plays 2, 7,
    // 12 and so on seconds after Show.
    CancelInvoke("HintPlay");
    InvokeRepeating("HintPlay", kHintDelay, kHintRepeat);
    RefreshFaces();
    CheckTryDecor();
}

void MainMenu::EntryAnimation() {
    if (!showCrossPromotion) {
        // The flag is set even when there is no template, so the slot is tried once for this menu.
        showCrossPromotion = true;
        if (templateCrossPromotion) {
            templateCrossPromotion->Spawn(parentCrossPromotion.Live(), {0, 0, 0}, engine::Quat::Identity());
        }
    }
    engine::Transform* play = playBtn.Live();
    engine::Transform* setting = settingBtn.Live();
    engine::RectTransform* bottom = bottomRect.Live();
    // Old tweens are stopped and both buttons shrunk to nothing before the new tweens start.
    // Either pointer may be null.
    for (engine::Transform* t : {play, setting}) {
        if (!t) continue;
        engine::Tween::KillTweensOf(*t);
        t->SetLocalScale({0, 0, 0});
    }
    if (bottom) {
        engine::Tween::KillTweensOf(*bottom);
        bottom->SetAnchoredPosition({0, kBottomHiddenY});
    }
    // The pieces overlap: play grows from 0.4 to 0.9 s, the bottom bar rises from 0.5 to 1.0 s,
    // and setting grows from 0.6 to 1.1 s.
    if (play) engine::Tween::Scale(*play, 1.0f, 0.5f).SetEase(engine::Ease::OutBack).SetDelay(0.4f);
    if (setting) engine::Tween::Scale(*setting, 1.0f, 0.5f).SetEase(engine::Ease::OutBack).SetDelay(0.6f);
    if (bottom) engine::Tween::AnchorPosY(*bottom, 0.0f, 0.5f).SetEase(engine::Ease::OutBack).SetDelay(0.5f);
}

void MainMenu::CheckTryDecor() {
    UserConfig& user = UserConfig::Instance();
    // The offer needs the stored permission, at least one play and a best level of 7. Returning
    // here leaves isShowDecorReward alone, so a player at 6 can still get the offer later in the
    // run.
    if (isShowDecorReward || !user.CanShowTryDecor() || user.amountPlay < 1 || user.BestLevel() < 7) return;
    // Once a run, whatever it finds.
    isShowDecorReward = true;
    std::optional<ItemDecorRewardData> item = user.ItemDecorCanBuyNoAds();
    // With nothing to offer, the stored permission is kept for another run.
    if (!item) return;
    // Withdrawn before the menu opens, whatever the player then does with the offer.
    user.SetCanShowTryDecor(false);
    if (UIManager* ui = UIManager::Existing()) ui->ShowTryDecorMenu(*item);
}

void MainMenu::Hide() {
    UIMenu::Hide();
    CancelInvoke("HintPlay");
    gameObject().SetActive(false);
    // The object is already inactive, so the column is reset directly instead of through the
    // animated Fold.
    if (expandSetting) FoldAtOnce();
}

// The dog and its mouth are separate skeletons, so both must be given the same id. The log entry
// names the skin read back from the dog, not the id that was asked for.
void MainMenu::CheckSkin() {
    const int skin = UserConfig::Instance().SkinUsing();
    SkinDresser::Dress(dogAnim.Live(), skin);
    SkinDresser::Dress(mouthAnim.Live(), skin);
    // Which skin the home screen wears, for replays and tests reading the log.
    if (engine::SkeletonGraphic* dog = dogAnim.Live())
        engine::Engine::Current().Log().Write("skin", "MainMenu",
                                              nlohmann::json{{"skin", dog->PosedSkeleton().SkinName()}});
}

void MainMenu::SetNotice() {
    const UserConfig& user = UserConfig::Instance();
    SetActive(noticeSkin, user.CanBuyAllSkin());
    SetActive(noticeToilet, user.CanBuyAllToilet());
}

// Show and Hide refer to this method by the string "HintPlay", so a rename must change those
// strings too.
void MainMenu::HintPlay() {
    if (engine::Animation* a = hintPlay.Live()) a->Play();
}

bool MainMenu::ScreenExists(const char* path) { return !engine::Resources::Locate<engine::Prefab>(path).empty(); }

void MainMenu::PressedPlayBtn() {
    // The stored level can pass the last one after a skip. MAX_LEVEL itself still starts.
    if (UserConfig::Instance().CurLevel() > LevelHost::MAX_LEVEL) {
        if (UIManager* ui = UIManager::Existing()) ui->ShowNoticeMenu(NoticePanel::kNoMoreLevels, false);
        return;
    }
    engine::Ref<MainMenu> self(this);
    // Everything happens inside the fade's callback: the room, the balance and this menu go first,
    // then the level is loaded, and the in-game menu comes last. The Ref covers the menu being
    // destroyed meanwhile.
    FadeMenu::Instance()->Fade([self] {
        if (UIManager* ui = UIManager::Existing()) ui->ActiveRoom(false);
        if (EconomyMenu* e = EconomyMenu::Instance()) e->Hide();
        if (MainMenu* m = self.Live()) m->Hide();
        LevelHost::Instance()->LoadLevel();
        if (UIManager* ui = UIManager::Existing()) ui->ShowIngameMenu();
    });
}

void MainMenu::PressedLevelBtn() {
    Hide();
    UIManager* ui = UIManager::Existing();
    if (ui) ui->ActiveRoom(false);
    // Logged whether or not a UIManager exists.
    if (MarlowBridge* b = MarlowBridge::Get()) b->LogEvent("open_level");
    if (ui) ui->ShowLevelMenu();
}

// The decor rooms are screens of their own; until their layouts ship this button leaves
// the main menu as it is.
void MainMenu::PressedDecorBtn() {
    Hide();
    if (MarlowBridge* b = MarlowBridge::Get()) {
        b->LogEvent("open_decor");
        b->HideBanner();
    }
    // The room is not switched off here, unlike on the way to the levels and the shops.
    if (UIManager* ui = UIManager::Existing()) ui->ShowDecorMenu();
}

void MainMenu::PressedSkinBtn() {
    Hide();
    if (UIManager* ui = UIManager::Existing()) {
        ui->ActiveRoom(false);
        ui->ShowShopSkinMenu();
    }
}

void MainMenu::PressedToiletBtn() {
    Hide();
    if (UIManager* ui = UIManager::Existing()) {
        ui->ActiveRoom(false);
        ui->ShowShopToiletMenu();
    }
}

void MainMenu::PressedSettingBtn() {
    // The flag flips before the animation, so it tells where the column is heading, not where it
    // is.
    expandSetting = !expandSetting;
    if (expandSetting) {
        Unfold();
    } else {
        Fold();
    }
}

void MainMenu::Unfold() {
    SetActive(boardSettingExpand, true);
    // An earlier fold left the toggles inactive, so they are switched on before they move.
    for (engine::RectTransform* b : {musicBtn.Live(), soundBtn.Live(), vibrateBtn.Live()})
        if (b) b->gameObject().SetActive(true);
    // The lower a toggle ends, the longer it takes: music reaches -136 in 0.2 s, vibration reaches
    // -372 in 0.4 s.
    MoveToggle(musicBtn.Live(), kMusicY, 0.2f, engine::Ease::OutBack, false);
    MoveToggle(soundBtn.Live(), kSoundY, 0.3f, engine::Ease::OutBack, false);
    MoveToggle(vibrateBtn.Live(), kVibrateY, 0.4f, engine::Ease::OutBack, false);
}

// The board goes at once, while each toggle stays active until its own slide back has ended.
void MainMenu::Fold() {
    SetActive(boardSettingExpand, false);
    MoveToggle(musicBtn.Live(), kFoldedY, 0.2f, engine::Ease::InBack, true);
    MoveToggle(soundBtn.Live(), kFoldedY, 0.3f, engine::Ease::InBack, true);
    MoveToggle(vibrateBtn.Live(), kFoldedY, 0.4f, engine::Ease::InBack, true);
}

void MainMenu::FoldAtOnce() {
    expandSetting = false;
    SetActive(boardSettingExpand, false);
    for (engine::RectTransform* b : {musicBtn.Live(), soundBtn.Live(), vibrateBtn.Live()}) {
        if (!b) continue;
        // A slide still running would move the button again after the reset below.
        engine::Tween::KillTweensOf(*b);
        b->gameObject().SetActive(false);
        b->SetAnchoredPosition({0, 0});
    }
}

void MainMenu::RefreshFaces() {
    const UserConfig& user = UserConfig::Instance();
    Face(onMusic, offMusic, user.Music());
    Face(onSound, offSound, user.Sound());
    Face(onVibrate, offVibrate, user.Vibrate());
}

void MainMenu::PressedMusicBtn() {
    UserConfig& user = UserConfig::Instance();
    user.SetMusic(!user.Music());
    // Sent after the new value is stored, so a listener that reads UserConfig agrees with the
    // value in the event.
    engine::Engine::Current().Events().Emit(EventVariables::ChangeMusic, user.Music());
    Face(onMusic, offMusic, user.Music());
}

// Sound and vibration are only stored and redrawn. Music alone also emits an event.
void MainMenu::PressedSoundBtn() {
    UserConfig& user = UserConfig::Instance();
    user.SetSound(!user.Sound());
    Face(onSound, offSound, user.Sound());
}

void MainMenu::PressedVibrateBtn() {
    UserConfig& user = UserConfig::Instance();
    user.SetVibrate(!user.Vibrate());
    Face(onVibrate, offVibrate, user.Vibrate());
}

// Back folds the settings column when it is open, else asks before quitting.
bool MainMenu::OnBack() {
    if (expandSetting) {
        // Goes through the button's own handler, so the flag and the animation stay in step.
        PressedSettingBtn();
        return true;
    }
    UIManager::Instance()->ShowQuitMenu();
    return true;
}

// The run flags and expandSetting are registered along with the scene references, while
// subscribed_ is not.
void MainMenu::RegisterType() {
    using engine::TypeRegistry;
    TypeRegistry::Register<MainMenu>("MainMenu")
        .Base<UIMenu>()
        .Field("noticeSkin", &MainMenu::noticeSkin)
        .Field("noticeToilet", &MainMenu::noticeToilet)
        .Field("hintPlay", &MainMenu::hintPlay)
        .Field("levelTxt", &MainMenu::levelTxt)
        .Field("playBtn", &MainMenu::playBtn)
        .Field("settingBtn", &MainMenu::settingBtn)
        .Field("dogAnim", &MainMenu::dogAnim)
        .Field("mouthAnim", &MainMenu::mouthAnim)
        .Field("bottomRect", &MainMenu::bottomRect)
        .Field("templateCrossPromotion", &MainMenu::templateCrossPromotion)
        .Field("parentCrossPromotion", &MainMenu::parentCrossPromotion)
        .Field("isShowDecorReward", &MainMenu::isShowDecorReward)
        .Field("showCrossPromotion", &MainMenu::showCrossPromotion)
        .Field("onMusic", &MainMenu::onMusic)
        .Field("offMusic", &MainMenu::offMusic)
        .Field("onSound", &MainMenu::onSound)
        .Field("offSound", &MainMenu::offSound)
        .Field("onVibrate", &MainMenu::onVibrate)
        .Field("offVibrate", &MainMenu::offVibrate)
        .Field("boardSettingExpand", &MainMenu::boardSettingExpand)
        .Field("musicBtn", &MainMenu::musicBtn)
        .Field("soundBtn", &MainMenu::soundBtn)
        .Field("vibrateBtn", &MainMenu::vibrateBtn)
        .Field("expandSetting", &MainMenu::expandSetting)
        .Method("CheckSkin", &MainMenu::CheckSkin)
        .Method("SetNotice", &MainMenu::SetNotice)
        .Method("HintPlay", &MainMenu::HintPlay)
        .Method("PressedPlayBtn", &MainMenu::PressedPlayBtn)
        .Method("PressedLevelBtn", &MainMenu::PressedLevelBtn)
        .Method("PressedDecorBtn", &MainMenu::PressedDecorBtn)
        .Method("PressedSkinBtn", &MainMenu::PressedSkinBtn)
        .Method("PressedToiletBtn", &MainMenu::PressedToiletBtn)
        .Method("PressedSettingBtn", &MainMenu::PressedSettingBtn)
        .Method("PressedMusicBtn", &MainMenu::PressedMusicBtn)
        .Method("PressedSoundBtn", &MainMenu::PressedSoundBtn)
        .Method("PressedVibrateBtn", &MainMenu::PressedVibrateBtn);
}

}  // namespace game
