/*
 * Draws one level cell and starts its level. Init fixes the number on the first call and compares
 * it with the best level on every call, so reopening the menu refreshes the state. A press stores
 * the level as current and swaps the level menu for the in-game one behind the fade.
 */
#include "game/ui/LevelItemUi.h"

#include <string>

#include "engine/core/CallbackList.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/gameplay/LevelHost.h"
#include "game/profile/UserConfig.h"
#include "game/services/MarlowBridge.h"
#include "game/ui/FadeMenu.h"
#include "game/ui/PopupMotion.h"
#include "game/ui/ShopCard.h"
#include "game/ui/Show.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIMenu.h"

namespace game {

void LevelItemUi::Init(int id) {
    // isFirst starts true here, the reverse of ItemUI; later calls keep the number already set.
    if (isFirst) {
        level = id + 1;
        for (const auto& ref : levelTxt)
            if (engine::Text* t = ref.Live()) t->SetText(std::to_string(level));
        isFirst = false;
    }
    PopupMotion::PopIn(&transform(), 0.25f, 0.025f * static_cast<float>(id));
    const int best = UserConfig::Instance().BestLevel();
    // Exactly one of the three shows. With a best level of 7, cell 6 is passed, 7 is selected and
    // 8 is locked.
    SetActive(lockObj, level > best);
    SetActive(passObj, level < best);
    SetActive(selectedObj, level == best);
}

void LevelItemUi::PressedPlayBtn() {
    if (MarlowBridge* b = MarlowBridge::Get()) b->HideMRECs(true);
    // Must precede the fade, since the in-game menu reads CurLevel when it shows.
    UserConfig::Instance().SetCurLevel(level);
    // Captures nothing, so it does not depend on this cell still existing.
    FadeMenu::Instance()->Fade(engine::CallbackList([] {
        UIManager* ui = UIManager::Instance();
        if (UIMenu* m = ui->levelMenu.Live()) m->Hide();
        LevelHost::Instance()->LoadLevel();
        ui->ShowIngameMenu();
    }));
}

void LevelItemUi::RegisterType() {
    using engine::TypeRegistry;
    TypeRegistry::Register<LevelItemUi>("LevelItemUi")
        .Base<engine::Component>()
        .Field("level", &LevelItemUi::level)
        .Field("isFirst", &LevelItemUi::isFirst)
        .Field("lockObj", &LevelItemUi::lockObj)
        .Field("passObj", &LevelItemUi::passObj)
        .Field("selectedObj", &LevelItemUi::selectedObj)
        .Field("levelTxt", &LevelItemUi::levelTxt)
        .Method("Init", &LevelItemUi::Init)
        .Method("PressedPlayBtn", &LevelItemUi::PressedPlayBtn);
}

}  // namespace game
