#pragma once
// A campaign card on a screen: picture, title and button label. Invisible and
// untouchable until filled; shows the next campaign every 3 seconds; a tap opens the
// campaign's link.
#include "engine/core/Object.h"
#include "game/crosspromo/CrossAdvPresenter.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

namespace game {

class CrossAdvImageUI : public CrossAdvPresenter {
public:
    static void RegisterType();
    engine::Ref<engine::Image> img_Target;
    engine::Ref<engine::Text> txt_Button;
    engine::Ref<engine::Text> txt_Name;
    float curcool = 3;

    engine::Button* btn_AdClick() const;
    engine::CanvasGroup* can_show() const;

    void Awake() override;
    void Update() override;
    void RequestShow() override;

protected:
    void OnShown() override;
    void OnFailed() override;
};

}  // namespace game
