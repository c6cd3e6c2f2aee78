#pragma once
// The plain cover put up while an advert is about to open.
#include "game/ui/UIMenu.h"

namespace game {

class AdsLoadingMenu : public UIMenu {
public:
    static void RegisterType();
    void Hide() override;
    bool OnBack() override;
};

}  // namespace game
