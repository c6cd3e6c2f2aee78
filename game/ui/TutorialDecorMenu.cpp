/*
 * Opens over the win screen and leaves by one of two ways, which share Hide and differ in isBack.
 * Back closes the pop-up and brings the medium adverts back; go closes it and, under cover of a
 * fade, swaps the finished level and win screen for the room and the decor menu. Show records the
 * pop-up as seen but does not test that record, so the caller decides whether to open it.
 */
#include "game/ui/TutorialDecorMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/motion/SkeletonGraphic.h"
#include "engine/motion/Tween.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Image.h"
#include "game/gameplay/LevelHost.h"
#include "game/profile/UserConfig.h"
#include "game/services/MarlowBridge.h"
#include "game/ui/FadeMenu.h"
#include "game/ui/MainMenu.h"
#include "game/ui/PopupMotion.h"
#include "game/ui/SkinDresser.h"
#include "game/ui/UIManager.h"
#include "game/ui/WinMenu.h"

namespace game {

void TutorialDecorMenu::RegisterType() {
    using engine::TypeRegistry;
    TypeRegistry::Register<TutorialDecorMenu>("TutorialDecorMenu")
        .Base<UIMenu>()
        .Field("popup", &TutorialDecorMenu::popup)
        .Field("bg", &TutorialDecorMenu::bg)
        .Field("dogAnim", &TutorialDecorMenu::dogAnim)
        .Field("mouthAnim", &TutorialDecorMenu::mouthAnim)
        .Field("isBack", &TutorialDecorMenu::isBack)
        .Method("PressedBackBtn", &TutorialDecorMenu::PressedBackBtn)
        .Method("PressedGoBtn", &TutorialDecorMenu::PressedGoBtn);
}

void TutorialDecorMenu::Show() {
    UIMenu::Show();
    // The object is reused, so a value left by an earlier Back must not carry over into a later
    // go.
    isBack = false;
    const int skin = UserConfig::Instance().SkinUsing();
    SkinDresser::Dress(dogAnim.Live(), skin);
    SkinDresser::Dress(mouthAnim.Live(), skin);
    if (MarlowBridge* b = MarlowBridge::Get()) b->HideMRECs(true);
    engine::Preferences::SetInt(kShownKey, 1);
    PopupMotion::FadeInDimmer(bg.Live());
    PopupMotion::PopIn(popup.Live(), 0.5f);
}

void TutorialDecorMenu::PressedBackBtn() {
    // Set before Hide, because without a popup transform Hide finishes at once and reads it
    // immediately.
    isBack = true;
    Hide();
}

void TutorialDecorMenu::PressedGoBtn() {
    Hide();
    // The callback captures nothing from this menu, so it still works if the menu is hidden or
    // destroyed before the fade runs it.
    FadeMenu::Instance()->Fade(engine::CallbackList([] {
        if (MarlowBridge* b = MarlowBridge::Get()) b->HideBanner();
        if (LevelHost* host = LevelHost::Instance()) host->RecycleLevel();
        UIManager* ui = UIManager::Instance();
        if (WinMenu* win = ui->winMenu.Live()) win->gameObject().SetActive(false);
        // The mainMenu field accepts any UIMenu, so the cast skips CheckSkin for another kind, and
        // for none.
        if (auto* main = dynamic_cast<MainMenu*>(ui->mainMenu.Live())) main->CheckSkin();
        ui->ActiveRoom(true);
        ui->ShowDecorMenu();
    }));
}

void TutorialDecorMenu::Hide() {
    UIMenu::Hide();
    PopupMotion::FadeOutDimmer(bg.Live());
    engine::Transform* p = popup.Live();
    engine::Ref<TutorialDecorMenu> self(this);
    auto done = [self] {
        TutorialDecorMenu* m = self.Live();
        if (!m) return;
        m->gameObject().SetActive(false);
        // Read when the shrink ends. After go the adverts stay hidden, since the decor menu comes
        // next.
        if (m->isBack)
            if (MarlowBridge* b = MarlowBridge::Get()) b->ShowMRECs();
    };
    if (!p) {
        done();
        return;
    }
    engine::Tween::KillTweensOf(*p);
    engine::Tween::Scale(*p, 0.0f, 0.25f).SetEase(engine::Ease::InBack).OnComplete(done);
}

// Back is its back control.
bool TutorialDecorMenu::OnBack() {
    PressedBackBtn();
    return true;
}

}  // namespace game
