/*
 * Fills in and animates the screen for a lost level, then sends each button on its way. Show hides
 * the level, resets the pieces to zero scale and pops them back in, while the subscription made in
 * Start keeps the dog's skin current afterwards. Replay, home and decor hand this game object to
 * LevelEndScreen. Skip is longer: a rewarded advert, then a callback that moves the stored level
 * on and fades into it.
 */
#include "game/ui/LoseMenu.h"

#include "engine/core/Engine.h"
#include "engine/core/EventBus.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/motion/SkeletonGraphic.h"
#include "engine/motion/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/core/EventVariables.h"
#include "game/gameplay/LevelHost.h"
#include "game/profile/UserConfig.h"
#include "game/services/MarlowBridge.h"
#include "game/ui/FadeMenu.h"
#include "game/ui/LevelEndScreen.h"
#include "game/ui/NoticePanel.h"
#include "game/ui/SkinDresser.h"
#include "game/ui/UIManager.h"

namespace game {

void LoseMenu::Start() {
    UIMenu::Start();
    // A repeated Start must not add a second handler.
    if (subscribed_) return;
    subscribed_ = true;
    // A skin bought in the shop opened above this screen is worn when the shop closes.
    engine::Engine::Current().Events().Subscribe(
        EventVariables::ChangeSkin,
        [this] {
            // The event carries two numbers. The first must be 0 for this screen to react, and the
            // second is the skin id to wear.
            auto& bus = engine::Engine::Current().Events();
            if (bus.GetDataInt(EventVariables::ChangeSkin, 0) != 0) return;
            const int id = bus.GetDataInt(EventVariables::ChangeSkin, 1);
            SkinDresser::Dress(dogAnim.Get(), id);
            SkinDresser::Dress(mouthAnim.Get(), id);
        },
        this);
}

void LoseMenu::Show() {
    LevelHost::Instance()->HideLevel();
    UIMenu::Show();
    if (engine::Image* b = bg.Get()) {
        // A fade left from an earlier showing would fight the new one, so it is stopped before
        // alpha goes back to 0.
        engine::Tween::KillTweensOf(*b);
        b->color = engine::Color{1.0f, 0.97f, 0.9f, 0.0f};
        // The background and the adverts change only when the fade has ended. With no bg image,
        // neither call is made.
        engine::Tween::Fade(*b, 1.0f, 0.25f).SetEase(engine::Ease::Linear).OnComplete([] {
            UIManager::Instance()->SetBG(-1);
            if (MarlowBridge* br = MarlowBridge::Get()) br->ShowMRECs();
        });
    }
    UserConfig& user = UserConfig::Instance();
    if (MarlowBridge* br = MarlowBridge::Get()) br->LogLevelFailWithParameter(user.CurLevel());
    if (SoundManager* s = SoundManager::instance.Live()) s->PlaySound("Lose", false, 0.0f, 1.0f);
    if (engine::Text* t = levelTxt.Get()) t->SetText("Level " + std::to_string(user.CurLevel()));
    // All the pieces start at zero scale, decorBtn included, so whatever is not popped in below
    // stays invisible.
    LevelEndScreen::ZeroScale(content.Get());
    LevelEndScreen::ZeroScale(backBtn.Get());
    LevelEndScreen::ZeroScale(nextBtn.Get());
    LevelEndScreen::ZeroScale(replayBtn.Get());
    LevelEndScreen::ZeroScale(decorBtn.Get());
    LevelEndScreen::PopIn(content.Get(), 0.5f, 0.25f);
    LevelEndScreen::PopIn(nextBtn.Get(), 0.25f, 0.5f);
    LevelEndScreen::PopIn(backBtn.Get(), 0.25f, 0.5f);
    LevelEndScreen::PopIn(replayBtn.Get(), 0.25f, 0.5f);
    // The decor button first appears at a best level of 7. At 6 or lower it keeps its zero scale.
    if (user.BestLevel() > 6) LevelEndScreen::PopIn(decorBtn.Get(), 0.25f, 0.5f);
    SkinDresser::Dress(dogAnim.Get(), user.SkinUsing());
    SkinDresser::Dress(mouthAnim.Get(), user.SkinUsing());
}

void LoseMenu::PressedReplayBtn() { LevelEndScreen::LeaveToLevel(gameObject()); }

// Without the bridge there is no advert to show, so the press does nothing and the level is not
// skipped.
void LoseMenu::PressedSkipBtn() {
    MarlowBridge* b = MarlowBridge::Get();
    if (!b) return;
    b->HideMRECs(true);
    // The advert and the fade finish later, when this screen may be gone, so the callbacks keep a
    // Ref and ask for the live object.
    engine::Ref<engine::GameObject> self(&gameObject());
    b->ShowRewarded("skip_lose", engine::CallbackList([self] {
                        // The event is logged before the level moves. Losing level 12 logs "12"
                        // and then stores 13.
                        UserConfig& user = UserConfig::Instance();
                        if (MarlowBridge* br = MarlowBridge::Get())
                            br->LogEvent("skip_lose", "level", std::to_string(user.CurLevel()));
                        user.SetCurLevel(user.CurLevel() + 1);
                        // MAX_LEVEL itself is still playable. Past it the notice opens instead,
                        // and this screen stays active beneath the call.
                        if (user.CurLevel() <= LevelHost::MAX_LEVEL) {
                            FadeMenu::Instance()->Fade(engine::CallbackList([self] {
                                LevelHost::Instance()->LoadLevel();
                                UIManager::Instance()->ShowIngameMenu();
                                if (engine::GameObject* g = self.Live()) g->SetActive(false);
                            }));
                        } else {
                            UIManager::Instance()->ShowNoticeMenu(NoticePanel::kNoMoreLevels, false);
                        }
                    }),
                    engine::CallbackList{});
}

void LoseMenu::PressedSkinBtn() { UIManager::Instance()->ShowShopSkinMenu(); }

void LoseMenu::PressedBackBtn() { LevelEndScreen::LeaveToMainMenu(gameObject()); }

void LoseMenu::PressedDecorBtn() { LevelEndScreen::LeaveToDecor(gameObject()); }

bool LoseMenu::OnBack() {
    PressedBackBtn();
    return true;
}

// Ties the names to the members and handlers. The private subscribed_ is left out, as it only
// guards Start at run time.
void LoseMenu::RegisterType() {
    using engine::TypeRegistry;
    TypeRegistry::Register<LoseMenu>("LoseMenu")
        .Base<UIMenu>()
        .Field("levelTxt", &LoseMenu::levelTxt)
        .Field("bg", &LoseMenu::bg)
        .Field("dogAnim", &LoseMenu::dogAnim)
        .Field("mouthAnim", &LoseMenu::mouthAnim)
        .Field("nextBtn", &LoseMenu::nextBtn)
        .Field("replayBtn", &LoseMenu::replayBtn)
        .Field("backBtn", &LoseMenu::backBtn)
        .Field("decorBtn", &LoseMenu::decorBtn)
        .Field("content", &LoseMenu::content)
        .Method("PressedReplayBtn", &LoseMenu::PressedReplayBtn)
        .Method("PressedSkipBtn", &LoseMenu::PressedSkipBtn)
        .Method("PressedSkinBtn", &LoseMenu::PressedSkinBtn)
        .Method("PressedBackBtn", &LoseMenu::PressedBackBtn)
        .Method("PressedDecorBtn", &LoseMenu::PressedDecorBtn);
}

}  // namespace game
