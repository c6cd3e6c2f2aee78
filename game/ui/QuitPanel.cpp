/*
 * Runs the quit confirmation: showing it fades the dimmer in and grows the popup, and the back
 * action takes the same path as Hide.
 */
#include "game/ui/QuitPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/motion/Tween.h"
#include "engine/ui/Image.h"
#include "game/ui/PopupMotion.h"

namespace game {

void QuitPanel::Show() {
    UIMenu::Show();
    PopupMotion::FadeInDimmer(bg.Get());
    PopupMotion::PopIn(popup.Get(), 0.4f);
}

void QuitPanel::Hide() {
    UIMenu::Hide();
    if (engine::Image* b = bg.Get()) engine::Tween::Fade(*b, 0.0f, 0.1f).SetEase(engine::Ease::Linear);
    // The panel object stays active while the popup shrinks; PopOutAndHide switches it off when
    // that tween completes, so it must not be deactivated here.
    PopupMotion::PopOutAndHide(popup.Live(), gameObject());
}

bool QuitPanel::OnBack() {
    Hide();
    return true;
}

void QuitPanel::PressedQuitBtn() { engine::Application::Quit(); }

void QuitPanel::RegisterType() {
    using engine::TypeRegistry;
    TypeRegistry::Register<QuitPanel>("QuitPanel")
        .Base<UIMenu>()
        .Field("popup", &QuitPanel::popup)
        .Field("bg", &QuitPanel::bg)
        .Method("PressedQuitBtn", &QuitPanel::PressedQuitBtn);
}

}  // namespace game
