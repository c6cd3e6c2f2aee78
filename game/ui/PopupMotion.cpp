/*
 * Runs the scale and fade tweens that pop-up panels share. Given a target, each method first kills
 * the tweens already on it, so the latest request decides where the popup or dimmer ends up.
 */
#include "game/ui/PopupMotion.h"

#include "engine/motion/Tween.h"
#include "engine/ui/Image.h"

namespace game {

void PopupMotion::PopIn(engine::Transform* popup, float duration, float delay) {
    if (!popup) return;
    engine::Tween::KillTweensOf(*popup);
    // Zero is set at once because the tween may wait: with a delay of 0.3 s the popup would
    // otherwise stand at its old scale until then.
    popup->SetLocalScale({0, 0, 0});
    engine::Tween::Scale(*popup, 1.0f, duration).SetEase(engine::Ease::OutBack).SetDelay(delay);
}

engine::Tween PopupMotion::FadeInDimmer(engine::Image* dimmer) {
    if (!dimmer) return {};
    engine::Tween::KillTweensOf(*dimmer);
    dimmer->color = engine::Color{0, 0, 0, 0};
    return engine::Tween::Fade(*dimmer, kDimmerAlpha, 0.25f).SetEase(engine::Ease::Linear);
}

void PopupMotion::FadeOutDimmer(engine::Image* dimmer) {
    if (!dimmer) return;
    engine::Tween::KillTweensOf(*dimmer);
    engine::Tween::Fade(*dimmer, 0.0f, 0.1f).SetEase(engine::Ease::Linear);
}

void PopupMotion::PopOutAndHide(engine::Transform* popup, engine::GameObject& panel) {
    if (!popup) {
        panel.SetActive(false);
        return;
    }
    // The shrink takes 0.25 s and the panel may be destroyed meanwhile, so the callback keeps a
    // Ref and checks it before use.
    engine::Ref<engine::GameObject> self(&panel);
    engine::Tween::KillTweensOf(*popup);
    engine::Tween::Scale(*popup, 0.0f, 0.25f).SetEase(engine::Ease::InBack).OnComplete([self] {
        if (engine::GameObject* g = self.Live()) g->SetActive(false);
    });
}

}  // namespace game
