#include "game/ui/PopupMotion.h"

#include "engine/motion/Tween.h"

namespace game {

void PopupMotion::PopIn(engine::Transform* popup, float duration) {
    if (!popup) return;
    engine::Tween::KillTweensOf(*popup);
    popup->SetLocalScale({0, 0, 0});
    engine::Tween::Scale(*popup, 1.0f, duration).SetEase(engine::Ease::OutBack);
}

void PopupMotion::PopOutAndHide(engine::Transform* popup, engine::GameObject& panel) {
    if (!popup) {
        panel.SetActive(false);
        return;
    }
    engine::Ref<engine::GameObject> self(&panel);
    engine::Tween::KillTweensOf(*popup);
    engine::Tween::Scale(*popup, 0.0f, 0.25f).SetEase(engine::Ease::InBack).OnComplete([self] {
        if (engine::GameObject* g = self.Live()) g->SetActive(false);
    });
}

}  // namespace game
