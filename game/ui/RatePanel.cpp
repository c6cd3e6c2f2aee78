#include "game/ui/RatePanel.h"

#include "engine/core/GameObject.h"
#include "engine/motion/Tween.h"
#include "engine/ui/Image.h"
#include "game/audio/SoundManager.h"
#include "game/profile/UserConfig.h"
#include "game/remote/RemoteConfig.h"
#include "game/services/InAppReviewManager.h"
#include "game/services/MarlowBridge.h"

namespace game {

void RatePanel::Show() {
    UIMenu::Show();
    scoreRate = 0;
    for (auto& s : stars)
        if (engine::GameObject* g = s.Live()) g->SetActive(false);
    if (engine::Image* b = bg.Live()) {
        engine::Tween::KillTweensOf(*b);
        b->color = engine::Color{0, 0, 0, 0};
        engine::Tween::Fade(*b, kDimAlpha, 0.25f).SetEase(engine::Ease::Linear).OnComplete([] {
            if (MarlowBridge* bridge = MarlowBridge::Get()) bridge->ShowMRECs();
        });
    }
    if (engine::Transform* p = popup.Live()) {
        engine::Tween::KillTweensOf(*p);
        p->SetLocalScale({0, 0, 0});
        engine::Tween::Scale(*p, 1.0f, 0.5f).SetEase(engine::Ease::OutBack);
    }
}

void RatePanel::PressedStarBtn(int index) {
    if (SoundManager* s = SoundManager::instance.Live()) s->PlaySound("RateStar", false, 0.0f, 1.0f);
    scoreRate = index;
    for (size_t i = 0; i < stars.size(); ++i)
        if (engine::GameObject* g = stars[i].Live()) g->SetActive(static_cast<int>(i) < index);
}

void RatePanel::PressedRateBtn() {
    UserConfig::Instance().SetRate(true);
    if (scoreRate >= RemoteConfig::Instance()->ScoreRate()) InAppReviewManager::GetOrCreate()->RequestReview();
    Hide();
}

void RatePanel::Hide() {
    UIMenu::Hide();
    if (MarlowBridge* bridge = MarlowBridge::Get()) bridge->HideMRECs(true);
    if (engine::Image* b = bg.Live()) {
        engine::Tween::KillTweensOf(*b);
        engine::Tween::Fade(*b, 0.0f, 0.1f).SetEase(engine::Ease::Linear);
    }
    engine::Ref<engine::GameObject> self(&gameObject());
    if (engine::Transform* p = popup.Live()) {
        engine::Tween::KillTweensOf(*p);
        engine::Tween::Scale(*p, 0.0f, 0.25f).SetEase(engine::Ease::InBack).OnComplete([self] {
            if (engine::GameObject* g = self.Live()) g->SetActive(false);
        });
    } else {
        gameObject().SetActive(false);
    }
}

}  // namespace game
