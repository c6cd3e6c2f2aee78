#pragma once
// The layer over a level being played: the level number and the hint, skip, home and
// replay buttons. Every level start passes through Show.
#include "engine/core/Object.h"
#include "game/ui/UIMenu.h"

namespace engine {
class Text;
}

namespace game {

class IngameMenu : public UIMenu {
public:
    static void RegisterType();
    engine::Ref<engine::Text> levelTxt;
    bool canControlUI = true;
    engine::Ref<engine::GameObject> content;

    void Start() override;
    void Show() override;
    void Hide() override;
    bool OnBack() override;

    void LoadLevel();
    void EndGame();
    void PressedHintBtn();
    void PressedSkipBtn();
    void PressedHomeBtn();
    void PressedReplayBtn();
    void PressedActiveUI();

private:
    bool subscribed_ = false;
};

}  // namespace game
