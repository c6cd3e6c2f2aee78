/*
 * Takes the player from an end screen to the next place behind FadeMenu's cover. The leaving
 * methods keep no state: each captures a Ref to the screen, and its continuation hides the screen,
 * loads or recycles the level, and then opens the next menu. The popping helpers work as a pair,
 * ZeroScale first and PopIn after it.
 */
#include "game/ui/LevelEndScreen.h"

#include "engine/core/CallbackList.h"
#include "engine/motion/Tween.h"
#include "game/gameplay/LevelHost.h"
#include "game/services/MarlowBridge.h"
#include "game/ui/FadeMenu.h"
#include "game/ui/MainMenu.h"
#include "game/ui/UIManager.h"

namespace game {

void LevelEndScreen::ZeroScale(engine::Transform* t) {
    if (!t) return;
    // A scale tween still running would write over the zero on its next update.
    engine::Tween::KillTweensOf(*t);
    t->SetLocalScale({0, 0, 0});
}

void LevelEndScreen::PopIn(engine::Transform* t, float duration, float delay) {
    // OutBack goes a little past full size before settling at 1.
    if (t) engine::Tween::Scale(*t, 1.0f, duration).SetEase(engine::Ease::OutBack).SetDelay(delay);
}

void LevelEndScreen::LeaveToLevel(engine::GameObject& screen, std::function<void()> before) {
    if (MarlowBridge* b = MarlowBridge::Get()) b->HideMRECs(true);
    engine::Ref<engine::GameObject> self(&screen);
    FadeMenu::Instance()->Fade(engine::CallbackList([self, before = std::move(before)] {
        // Runs ahead of LoadLevel, so whatever it changes is in place for the load. The test is
        // needed because calling an empty std::function throws.
        if (before) before();
        if (engine::GameObject* g = self.Live()) g->SetActive(false);
        LevelHost::Instance()->LoadLevel();
        UIManager::Instance()->ShowIngameMenu();
    }));
}

void LevelEndScreen::LeaveToMainMenu(engine::GameObject& screen) {
    engine::Ref<engine::GameObject> self(&screen);
    FadeMenu::Instance()->Fade(engine::CallbackList([self] {
        if (MarlowBridge* b = MarlowBridge::Get()) b->HideMRECs(true);
        if (engine::GameObject* g = self.Live()) g->SetActive(false);
        LevelHost::Instance()->RecycleLevel();
        UIManager::Instance()->ShowMainMenu();
    }));
}

void LevelEndScreen::LeaveToDecor(engine::GameObject& screen) {
    if (MarlowBridge* b = MarlowBridge::Get()) {
        b->HideMRECs(false);
        b->HideBanner();
    }
    engine::Ref<engine::GameObject> self(&screen);
    FadeMenu::Instance()->Fade(engine::CallbackList([self] {
        if (engine::GameObject* g = self.Live()) g->SetActive(false);
        LevelHost::Instance()->RecycleLevel();
        UIManager* ui = UIManager::Instance();
        // The cast gives null for a missing or different menu, and the skin check is then skipped.
        if (auto* main = dynamic_cast<MainMenu*>(ui->mainMenu.Live())) main->CheckSkin();
        ui->ActiveRoom(true);
        ui->ShowDecorMenu();
    }));
}

}  // namespace game
