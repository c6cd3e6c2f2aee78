/*
 * Show fills the card from idDecorReward, which must be set before the call. Collecting goes
 * through a rewarded advert, whose callback closes the menu, unlocks and equips the item, then
 * announces the change on the event bus. Hide shrinks the board first and switches the object off
 * only when that tween ends. Both callbacks hold a Ref and test it with Live(), because the menu
 * may be gone by the time they run.
 */
#include "game/ui/TryDecorMenu.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/EventBus.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/motion/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/core/Assets.h"
#include "game/core/EventVariables.h"
#include "game/gameplay/LevelHost.h"
#include "game/profile/ItemDecorCatalogue.h"
#include "game/profile/UserConfig.h"
#include "game/services/MarlowBridge.h"
#include "game/ui/PopupMotion.h"
#include "game/ui/UIManager.h"

namespace game {

void TryDecorMenu::RegisterType() {
    using engine::TypeRegistry;
    TypeRegistry::Register<TryDecorMenu>("TryDecorMenu")
        .Base<UIMenu>()
        .Field("bg", &TryDecorMenu::bg)
        .Field("icon", &TryDecorMenu::icon)
        .Field("board", &TryDecorMenu::board)
        .Field("nameTxt", &TryDecorMenu::nameTxt)
        .Method("PressedBackBtn", &TryDecorMenu::PressedBackBtn)
        .Method("PressedCollectBtn", &TryDecorMenu::PressedCollectBtn);
}

void TryDecorMenu::Show() {
    UIMenu::Show();
    const int item = idDecorReward.idRoom;
    const int type = idDecorReward.idItem;
    if (MarlowBridge* b = MarlowBridge::Get())
        b->LogEvent("try_decor_" + std::to_string(item) + "_" + std::to_string(type));
    const LevelHost* host = LevelHost::Instance();
    if (engine::Image* i = icon.Live()) {
        // The folder number is one higher than the item: item 2 of type 3 loads "Icons/Decor/3/3",
        // while the event above is logged as "try_decor_2_3".
        i->SetSprite(LoadSprite("Icons/Decor/" + std::to_string(item + 1) + "/" + std::to_string(type)));
        i->SetNativeSize();
        // Type 0 stays at the picture's native size; other types are enlarged by a quarter.
        const float s = type != 0 ? 1.25f : 1.0f;
        i->transform().SetLocalScale({s, s, 1});
    }
    if (engine::Text* n = nameTxt.Live()) {
        std::string name;
        // The name is looked up by decor type, not by item. Without a host, without decor data or
        // with a type out of range, the label is just "New ".
        if (host && host->dataDecor && type >= 0 && static_cast<size_t>(type) < host->dataDecor->dataRoomObjs.size())
            name = host->dataDecor->dataRoomObjs[static_cast<size_t>(type)].name;
        n->SetText("New " + name);
    }
    PopupMotion::FadeInDimmer(bg.Live());
    PopupMotion::PopIn(board.Live(), 0.5f);
}

void TryDecorMenu::Hide() {
    UIMenu::Hide();
    engine::Transform* p = board.Live();
    if (!p) {
        gameObject().SetActive(false);
        return;
    }
    engine::Ref<engine::GameObject> self(&gameObject());
    // The pop-in may still be running on the board. It is stopped and the scale put back to 1, so
    // the two tweens do not fight and the shrink starts from full size.
    engine::Tween::KillTweensOf(*p);
    p->SetLocalScale({1, 1, 1});
    engine::Tween::Scale(*p, 0.0f, 0.25f).SetEase(engine::Ease::InBack).OnComplete([self] {
        if (engine::GameObject* g = self.Live()) g->SetActive(false);
    });
}

void TryDecorMenu::PressedBackBtn() { Hide(); }

void TryDecorMenu::PressedCollectBtn() {
    MarlowBridge* b = MarlowBridge::Get();
    // Without the bridge there is no advert to show, so the press does nothing and the menu stays
    // open.
    if (!b) return;
    engine::Ref<TryDecorMenu> self(this);
    b->ShowRewarded("try_decor", engine::CallbackList([self] {
                        TryDecorMenu* m = self.Live();
                        if (!m) return;
                        const int item = m->idDecorReward.idRoom;
                        const int type = m->idDecorReward.idItem;
                        m->Hide();
                        UserConfig& user = UserConfig::Instance();
                        user.UnlockDecor(type, item);
                        if (MarlowBridge* br = MarlowBridge::Get())
                            br->LogEvent("reward_decor_" + std::to_string(item) + "_" + std::to_string(type));
                        if (SoundManager* s = SoundManager::instance.Live())
                            s->PlaySound("DecorItem", false, 0.0f, 1.0f);
                        user.SetDecorItemUsing(type, item);
                        auto& bus = engine::Engine::Current().Events();
                        // The data goes in before Emit, so listeners that read it find this type
                        // and item.
                        bus.SetData(EventVariables::ChangeDecor, {type, item});
                        bus.Emit(EventVariables::ChangeDecor);
                        if (UIManager* ui = UIManager::Existing()) ui->PlayDecorVfx(type);
                    }),
                    engine::CallbackList{});
}

// Back is its back control.
bool TryDecorMenu::OnBack() {
    PressedBackBtn();
    return true;
}

}  // namespace game
