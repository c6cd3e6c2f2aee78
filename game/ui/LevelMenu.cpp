/*
 * Builds the grid of cells on the first Show and reuses it afterwards. Start sets the room below
 * the viewport once, from the remote configuration. Each Show returns the grid to its origin,
 * refreshes every living cell through LevelItemUi::Init, and asks for the medium adverts, which
 * PressedBackBtn or a cell's play button hides again.
 */
#include "game/ui/LevelMenu.h"

#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/LevelHost.h"
#include "game/remote/RemoteConfig.h"
#include "game/services/MarlowBridge.h"
#include "game/ui/LevelItemUi.h"
#include "game/ui/UIManager.h"

namespace game {

void LevelMenu::Start() {
    UIMenu::Start();
    RemoteConfig* remote = RemoteConfig::Instance();
    // With no remote configuration the smaller banner offset of 200 is used, not 791.
    const bool mrec = remote && remote->AllowShowMRECAds();
    if (engine::RectTransform* view = scrollRect.Live()) view->SetOffsetMin({0, mrec ? kBottomMrec : kBottomBanner});
}

void LevelMenu::Show() {
    UIMenu::Show();
    if (engine::RectTransform* c = parentItemUI.Live()) c->SetAnchoredPosition({0, 0});
    // If nothing could be spawned the list stays empty, and the next Show tries again.
    if (itemUIs.empty()) {
        if (itemUITemplate) {
            engine::Transform* parent = parentItemUI.Live();
            for (int id = 0; id < LevelHost::MAX_LEVEL; ++id) {
                engine::GameObject* go = itemUITemplate->Spawn(parent, {0, 0, 0}, engine::Quat::Identity());
                // Stopping, rather than skipping a cell, keeps the list free of gaps, so index i
                // always belongs to level i + 1.
                if (!go) break;
                go->transform().SetLocalScale({1, 1, 1});
                // Named by level, so scripts and tests can reach a cell by its path.
                go->SetName("Level" + std::to_string(id + 1));
                LevelItemUi* cell = go->GetComponent<LevelItemUi>();
                if (!cell) break;
                cell->Init(id);
                itemUIs.emplace_back(cell);
            }
        }
    } else {
        // The index serves as the cell id, which holds because cells were added in order from 0.
        for (size_t i = 0; i < itemUIs.size(); ++i)
            if (LevelItemUi* cell = itemUIs[i].Live()) cell->Init(static_cast<int>(i));
    }
    if (MarlowBridge* b = MarlowBridge::Get()) {
        b->ShowMRECs();
        b->LogEvent("open_level");
    }
}

void LevelMenu::Hide() {
    UIMenu::Hide();
    gameObject().SetActive(false);
}

void LevelMenu::PressedBackBtn() {
    // Done here and not in Hide, because a cell's play button also calls Hide and has already
    // hidden the adverts itself.
    if (MarlowBridge* b = MarlowBridge::Get()) b->HideMRECs(true);
    Hide();
    // Existing can give null, in which case the screen just closes.
    if (UIManager* ui = UIManager::Existing()) ui->ShowMainMenu();
}

void LevelMenu::RegisterType() {
    using engine::TypeRegistry;
    TypeRegistry::Register<LevelMenu>("LevelMenu")
        .Base<UIMenu>()
        .Field("parentItemUI", &LevelMenu::parentItemUI)
        .Field("scrollRect", &LevelMenu::scrollRect)
        .Field("itemUITemplate", &LevelMenu::itemUITemplate)
        .Method("PressedBackBtn", &LevelMenu::PressedBackBtn);
}

// Back is the screen's own close control.
bool LevelMenu::OnBack() {
    PressedBackBtn();
    return true;
}

}  // namespace game
