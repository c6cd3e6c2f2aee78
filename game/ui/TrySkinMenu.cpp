/*
 * Offers the skin held in the profile as a reward, and uses that offer up as soon as it is shown.
 * Show copies the skin into id before resetting the profile, so the preview and the later reward
 * both work from id. Accepting runs through a rewarded advert, while declining or going back only
 * hides the menu.
 */
#include "game/ui/TrySkinMenu.h"

#include "engine/core/Engine.h"
#include "engine/core/EventBus.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/motion/SkeletonGraphic.h"
#include "engine/motion/Tween.h"
#include "engine/ui/Image.h"
#include "game/audio/SoundManager.h"
#include "game/core/EventVariables.h"
#include "game/profile/UserConfig.h"
#include "game/services/MarlowBridge.h"
#include "game/ui/PopupMotion.h"
#include "game/ui/SkinDresser.h"

namespace game {

void TrySkinMenu::Show() {
    UIMenu::Show();
    PopupMotion::FadeInDimmer(bg.Get());
    UserConfig& user = UserConfig::Instance();
    id = user.SkinReward();
    SkinDresser::Dress(dogAnim.Get(), id);
    SkinDresser::Dress(mouthAnim.Get(), id);
    PopupMotion::PopIn(board.Get(), 0.5f, 0.0f);
    PopupMotion::PopIn(takeItBtn.Get(), 0.5f, 0.5f);
    PopupMotion::PopIn(skipBtn.Get(), 0.5f, 3.5f);
    user.SetWinLevel(0);
    // Must come after id is read above. In the opposite order id would be -1, and the advert
    // callback would unlock and equip skin -1.
    user.SetSkinReward(-1);
}

void TrySkinMenu::Hide() {
    UIMenu::Hide();
    // Switched off at once, with no closing tween to wait for.
    gameObject().SetActive(false);
}

void TrySkinMenu::PressedTakeItBtn() {
    MarlowBridge* b = MarlowBridge::Get();
    if (!b) return;
    engine::Ref<TrySkinMenu> self(this);
    b->ShowRewarded("try_item", engine::CallbackList([self] {
                        TrySkinMenu* m = self.Live();
                        // The skin number lives in the menu, so once the menu is gone the callback
                        // has nothing to work from and stops.
                        if (!m) return;
                        const int skin = m->id;
                        if (SoundManager* s = SoundManager::instance.Live())
                            s->PlaySound("GetReward", false, 0.0f, 1.0f);
                        UserConfig& user = UserConfig::Instance();
                        user.UnlockSkin(skin);
                        user.SetSkinUsing(skin);
                        auto& bus = engine::Engine::Current().Events();
                        // The first number tells a skin change (0) from a toilet change, for which
                        // the toilet offer passes 1. The data is set before Emit so that listeners
                        // can read it.
                        bus.SetData(EventVariables::ChangeSkin, {0, skin});
                        bus.Emit(EventVariables::ChangeSkin);
                        m->Hide();
                        if (MarlowBridge* br = MarlowBridge::Get())
                            br->LogEvent("reward_try_skin_" + std::to_string(skin));
                    }),
                    engine::CallbackList{});
}

void TrySkinMenu::PressedNoThankBtn() { Hide(); }

bool TrySkinMenu::OnBack() {
    PressedNoThankBtn();
    return true;
}

void TrySkinMenu::RegisterType() {
    using engine::TypeRegistry;
    TypeRegistry::Register<TrySkinMenu>("TrySkinMenu")
        .Base<UIMenu>()
        .Field("bg", &TrySkinMenu::bg)
        .Field("dogAnim", &TrySkinMenu::dogAnim)
        .Field("mouthAnim", &TrySkinMenu::mouthAnim)
        .Field("board", &TrySkinMenu::board)
        .Field("takeItBtn", &TrySkinMenu::takeItBtn)
        .Field("skipBtn", &TrySkinMenu::skipBtn)
        .Field("id", &TrySkinMenu::id)
        .Method("PressedTakeItBtn", &TrySkinMenu::PressedTakeItBtn)
        .Method("PressedNoThankBtn", &TrySkinMenu::PressedNoThankBtn);
}

}  // namespace game
