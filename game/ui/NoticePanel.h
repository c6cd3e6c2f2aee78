#pragma once
// The pop-up for every short notice. In re-check mode closing it leaves the dimmer
// and the no-connection effect up until the network is back.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/ui/UIMenu.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class NoticePanel : public UIMenu {
public:
    static void RegisterType();
    static constexpr const char* kNoInternet = "Internet Connection Error";
    static constexpr const char* kNoMoreLevels = "We are updating more levels. Please wait";
    static constexpr const char* kNotEnoughCoin = "Not enough coin";

    engine::Ref<engine::Transform> popup;
    engine::Ref<engine::Image> bg;
    engine::Ref<engine::Text> contentTxt;
    engine::Ref<engine::GameObject> noInternetObj;
    engine::Ref<engine::GameObject> vfxNoInternet;
    std::string content;
    bool checkInternet = false;

    void Show() override;
    void Hide() override;
    bool OnBack() override;

private:
    engine::Routine RecheckRoutine();
};

}  // namespace game
