#pragma once
// The free decor offer the main menu opens: one unowned decor item for a rewarded
// advert, equipped at once in its own type.
#include "engine/core/Object.h"
#include "game/profile/ItemDecorRewardData.h"
#include "game/ui/UIMenu.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class TryDecorMenu : public UIMenu {
public:
    static void RegisterType();

    engine::Ref<engine::Image> bg;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Transform> board;
    engine::Ref<engine::Text> nameTxt;
    // idRoom = the item, idItem = its decor type; set by the menu manager before Show.
    ItemDecorRewardData idDecorReward;

    void Show() override;
    void Hide() override;
    bool OnBack() override;
    void PressedBackBtn();
    void PressedCollectBtn();
};

}  // namespace game
