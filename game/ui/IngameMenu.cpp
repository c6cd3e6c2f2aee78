/*
 * Turns the buttons over a running level into level changes. Skip, home and replay share one path:
 * check canControlUI, clear it, emit RecycleLevel, stop the medium sound, and leave the loading or
 * recycling to a continuation that FadeMenu runs behind its cover. canControlUI is the lock
 * between them: EndGame and every departure clear it, and the LoadLevel event sets it again. Home
 * and replay first show an interstitial when MarlowBridge exists, and the hint is granted through
 * a rewarded advert.
 */
#include "game/ui/IngameMenu.h"

#include "engine/core/Engine.h"
#include "engine/core/EventBus.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/core/EventVariables.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/LevelHost.h"
#include "game/profile/UserConfig.h"
#include "game/services/MarlowBridge.h"
#include "game/ui/EconomyMenu.h"
#include "game/ui/FadeMenu.h"
#include "game/ui/NoticePanel.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {
SoundManager* Sound() { return SoundManager::instance.Live(); }
void StopMedium() {
    if (SoundManager* s = Sound()) s->StopSoundMedium();
}
}  // namespace

void IngameMenu::Start() {
    UIMenu::Start();
    // Start may run more than once; without this guard each run would add another pair of
    // handlers, and the end sound would play twice.
    if (subscribed_) return;
    subscribed_ = true;
    auto& bus = engine::Engine::Current().Events();
    bus.Subscribe(
        EventVariables::EndGame, [this] { EndGame(); }, this);
    bus.Subscribe(
        EventVariables::LoadLevel, [this] { LoadLevel(); }, this);
}

// Reopens the buttons for the new level. Until this event arrives, skip, home and replay return
// without doing anything.
void IngameMenu::LoadLevel() { canControlUI = true; }

void IngameMenu::EndGame() {
    // The handler takes no argument; the result of the level is read back from the bus, where the
    // EndGame event keeps it as a bool.
    const bool won = engine::Engine::Current().Events().GetBool(EventVariables::EndGame);
    if (SoundManager* s = Sound()) s->PlaySound(won ? "Complete" : "CantComplete", false, 0.0f, 1.0f);
    canControlUI = false;
}

void IngameMenu::Show() {
    UIMenu::Show();
    // The coin counter stays hidden during play; the home button's continuation shows it again.
    if (EconomyMenu* e = EconomyMenu::Instance()) e->Hide();
    UserConfig& user = UserConfig::Instance();
    if (user.HasTurnOffInternet()) UIManager::Instance()->ShowNoticeMenu(NoticePanel::kNoInternet, true);
    // Counts every Show, so a replay or a skip adds a play just as a fresh start does.
    user.amountPlay += 1;
    // Asks for a rating on every sixth play, once level 6 is reached and while no rating is
    // recorded. A count going from 11 to 12 asks if the best level is 7; with a best level of 5
    // the next chance is play 18.
    if (user.amountPlay % 6 == 0 && user.BestLevel() >= 6 && !user.Rate()) UIManager::Instance()->ShowRateMenu();
    if (engine::Text* t = levelTxt.Get()) t->SetText("Level " + std::to_string(user.CurLevel()));
}

void IngameMenu::Hide() {
    UIMenu::Hide();
    gameObject().SetActive(false);
}

void IngameMenu::PressedHintBtn() {
    MarlowBridge* b = MarlowBridge::Get();
    if (!b) return;
    b->ShowRewarded("hint_level", engine::CallbackList([] {
                        // The level is looked up when the callback runs, not at the press, because
                        // it can be gone or replaced by then.
                        engine::GameObject* level = LevelHost::Instance()->currentLevel.Get();
                        if (!level) return;
                        if (auto* rules = level->GetComponent<LevelController>()) rules->ActiveHint();
                    }),
                    engine::CallbackList{});
}

void IngameMenu::PressedSkipBtn() {
    if (!canControlUI) return;
    UserConfig& user = UserConfig::Instance();
    // On the last level only a notice appears. The return comes before canControlUI is cleared, so
    // the other buttons keep working.
    if (user.CurLevel() >= LevelHost::MAX_LEVEL) {
        UIManager::Instance()->ShowNoticeMenu(NoticePanel::kNoMoreLevels, false);
        return;
    }
    // Stored before the fade because Show reads CurLevel for its label: skipping level 7 stores 8,
    // and the label becomes "Level 8".
    user.SetCurLevel(user.CurLevel() + 1);
    canControlUI = false;
    engine::Engine::Current().Events().Emit(EventVariables::RecycleLevel);
    StopMedium();
    // The continuation runs after this method has returned, so it holds a Ref and asks Live()
    // again instead of keeping a bare this.
    engine::Ref<IngameMenu> self(this);
    FadeMenu::Instance()->Fade(engine::CallbackList([self] {
        LevelHost::Instance()->LoadLevel();
        if (IngameMenu* m = self.Live()) m->Show();
    }));
}

void IngameMenu::PressedHomeBtn() {
    if (!canControlUI) return;
    engine::Ref<IngameMenu> self(this);
    // Everything that leaves the level sits in onClose, so the paths with and without an advert do
    // the same work. If the menu is gone by the time it runs, nothing is changed.
    auto onClose = [self] {
        IngameMenu* m = self.Live();
        if (!m) return;
        engine::Engine::Current().Events().Emit(EventVariables::RecycleLevel);
        m->canControlUI = false;
        StopMedium();
        FadeMenu::Instance()->Fade(engine::CallbackList([self] {
            UIManager* ui = UIManager::Instance();
            ui->SetBG(-1);
            if (EconomyMenu* e = EconomyMenu::Instance()) e->Show();
            if (IngameMenu* menu = self.Live()) menu->Hide();
            // Home recycles the level without loading another, after this layer is hidden and
            // before the main menu opens.
            LevelHost::Instance()->RecycleLevel();
            ui->ShowMainMenu();
        }));
    };
    if (MarlowBridge* b = MarlowBridge::Get()) {
        b->ShowInterstitial("home_level", engine::CallbackList(onClose), false);
    } else {
        // Without the bridge there is no advert to wait for, so the button acts at once.
        onClose();
    }
}

void IngameMenu::PressedReplayBtn() {
    if (!canControlUI) return;
    engine::Ref<IngameMenu> self(this);
    auto onClose = [self] {
        IngameMenu* m = self.Live();
        if (!m) return;
        StopMedium();
        m->canControlUI = false;
        engine::Engine::Current().Events().Emit(EventVariables::RecycleLevel);
        // Unlike skip, replay leaves CurLevel alone, so Show prints the same number again.
        FadeMenu::Instance()->Fade(engine::CallbackList([self] {
            LevelHost::Instance()->LoadLevel();
            if (IngameMenu* menu = self.Live()) menu->Show();
        }));
    };
    if (MarlowBridge* b = MarlowBridge::Get()) {
        b->ShowInterstitial("replay_level", engine::CallbackList(onClose), false);
    } else {
        onClose();
    }
}

void IngameMenu::PressedActiveUI() {
    // Flips the content's own active flag, so pressing twice restores what was there.
    if (engine::GameObject* c = content.Get()) c->SetActive(!c->ActiveSelf());
}

// Back in a level is the home button (nothing while the level is ending).
bool IngameMenu::OnBack() {
    // The result is true even when the lock made the press do nothing.
    PressedHomeBtn();
    return true;
}

void IngameMenu::RegisterType() {
    using engine::TypeRegistry;
    TypeRegistry::Register<IngameMenu>("IngameMenu")
        .Base<UIMenu>()
        .Field("levelTxt", &IngameMenu::levelTxt)
        .Field("canControlUI", &IngameMenu::canControlUI)
        .Field("content", &IngameMenu::content)
        .Method("LoadLevel", &IngameMenu::LoadLevel)
        .Method("EndGame", &IngameMenu::EndGame)
        .Method("PressedHintBtn", &IngameMenu::PressedHintBtn)
        .Method("PressedSkipBtn", &IngameMenu::PressedSkipBtn)
        .Method("PressedHomeBtn", &IngameMenu::PressedHomeBtn)
        .Method("PressedReplayBtn", &IngameMenu::PressedReplayBtn)
        .Method("PressedActiveUI", &IngameMenu::PressedActiveUI);
}

}  // namespace game
