#include "game/ui/LoseMenu.h"

#include "engine/core/GameObject.h"
#include "engine/motion/SkeletonGraphic.h"
#include "engine/motion/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/profile/UserConfig.h"
#include "game/services/MarlowBridge.h"
#include "game/ui/FadeMenu.h"
#include "game/ui/NoticePanel.h"
#include "game/ui/SkinDresser.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {
void ZeroScale(engine::Transform* t) {
    if (!t) return;
    engine::Tween::KillTweensOf(*t);
    t->SetLocalScale({0, 0, 0});
}
void PopIn(engine::Transform* t, float duration, float delay) {
    if (t) engine::Tween::Scale(*t, 1.0f, duration).SetEase(engine::Ease::OutBack).SetDelay(delay);
}
}  // namespace

void LoseMenu::Show() {
    GameManager::Instance()->HideLevel();
    UIMenu::Show();
    if (engine::Image* b = bg.Get()) {
        engine::Tween::KillTweensOf(*b);
        b->color = engine::Color{1.0f, 0.97f, 0.9f, 0.0f};
        engine::Tween::Fade(*b, 1.0f, 0.25f).SetEase(engine::Ease::Linear).OnComplete([] {
            UIManager::Instance()->SetBG(-1);
            if (MarlowBridge* br = MarlowBridge::Get()) br->ShowMRECs();
        });
    }
    UserConfig& user = UserConfig::Instance();
    if (MarlowBridge* br = MarlowBridge::Get()) br->LogLevelFailWithParameter(user.CurLevel());
    if (SoundManager* s = SoundManager::instance.Live()) s->PlaySound("Lose", false, 0.0f, 1.0f);
    if (engine::Text* t = levelTxt.Get()) t->SetText("Level " + std::to_string(user.CurLevel()));
    ZeroScale(content.Get());
    ZeroScale(backBtn.Get());
    ZeroScale(nextBtn.Get());
    ZeroScale(replayBtn.Get());
    ZeroScale(decorBtn.Get());
    PopIn(content.Get(), 0.5f, 0.25f);
    PopIn(nextBtn.Get(), 0.25f, 0.5f);
    PopIn(backBtn.Get(), 0.25f, 0.5f);
    PopIn(replayBtn.Get(), 0.25f, 0.5f);
    if (user.BestLevel() > 6) PopIn(decorBtn.Get(), 0.25f, 0.5f);
    SkinDresser::Dress(dogAnim.Get(), user.SkinUsing());
    SkinDresser::Dress(mouthAnim.Get(), user.SkinUsing());
}

void LoseMenu::PressedReplayBtn() {
    if (MarlowBridge* b = MarlowBridge::Get()) b->HideMRECs(true);
    engine::Ref<engine::GameObject> self(&gameObject());
    FadeMenu::Instance()->Fade(engine::CallbackList([self] {
        if (engine::GameObject* g = self.Live()) g->SetActive(false);
        GameManager::Instance()->LoadLevel();
        UIManager::Instance()->ShowIngameMenu();
    }));
}

void LoseMenu::PressedSkipBtn() {
    MarlowBridge* b = MarlowBridge::Get();
    if (!b) return;
    b->HideMRECs(true);
    engine::Ref<engine::GameObject> self(&gameObject());
    b->ShowRewarded("skip_lose", engine::CallbackList([self] {
                        UserConfig& user = UserConfig::Instance();
                        if (MarlowBridge* br = MarlowBridge::Get()) br->LogEvent("skip_lose", "level", std::to_string(user.CurLevel()));
                        user.SetCurLevel(user.CurLevel() + 1);
                        if (user.CurLevel() <= GameManager::MAX_LEVEL) {
                            FadeMenu::Instance()->Fade(engine::CallbackList([self] {
                                GameManager::Instance()->LoadLevel();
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

void LoseMenu::PressedBackBtn() {
    engine::Ref<engine::GameObject> self(&gameObject());
    FadeMenu::Instance()->Fade(engine::CallbackList([self] {
        if (MarlowBridge* b = MarlowBridge::Get()) b->HideMRECs(true);
        if (engine::GameObject* g = self.Live()) g->SetActive(false);
        GameManager::Instance()->RecycleLevel();
        UIManager::Instance()->ShowMainMenu();
    }));
}

void LoseMenu::PressedDecorBtn() {
    if (MarlowBridge* b = MarlowBridge::Get()) {
        b->HideMRECs(false);
        b->HideBanner();
    }
    engine::Ref<engine::GameObject> self(&gameObject());
    FadeMenu::Instance()->Fade(engine::CallbackList([self] {
        if (engine::GameObject* g = self.Live()) g->SetActive(false);
        GameManager::Instance()->RecycleLevel();
        UIManager* ui = UIManager::Instance();
        ui->ActiveRoom(true);
        ui->ShowDecorMenu();
    }));
}

}  // namespace game
