/*
 * Runs the rating pop-up from opening to answer. Show clears the previous score, dresses the dog
 * and starts the animations; a star press stores the score that PressedRateBtn later compares with
 * the remote threshold. Hide is the common way out, reached from both the rate button and the back
 * action.
 */
#include "game/ui/RatePanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/motion/SkeletonGraphic.h"
#include "engine/ui/Image.h"
#include "game/audio/SoundManager.h"
#include "game/profile/UserConfig.h"
#include "game/remote/RemoteConfig.h"
#include "game/services/InAppReviewManager.h"
#include "game/services/MarlowBridge.h"
#include "game/ui/PopupMotion.h"
#include "game/ui/SkinDresser.h"

namespace game {

void RatePanel::Show() {
    UIMenu::Show();
    const int skin = UserConfig::Instance().SkinUsing();
    SkinDresser::Dress(dogAnim.Live(), skin);
    SkinDresser::Dress(mouthAnim.Live(), skin);
    // The panel is reused, so the score and the lit stars are cleared together; otherwise a rating
    // from an earlier opening could be submitted without a new press.
    scoreRate = 0;
    for (auto& s : stars)
        if (engine::GameObject* g = s.Live()) g->SetActive(false);
    // The adverts are requested only when the dimmer has finished fading in, not while the popup
    // is still arriving.
    PopupMotion::FadeInDimmer(bg.Live()).OnComplete([] {
        if (MarlowBridge* bridge = MarlowBridge::Get()) bridge->ShowMRECs();
    });
    PopupMotion::PopIn(popup.Live(), 0.5f);
}

void RatePanel::PressedStarBtn(int index) {
    if (SoundManager* s = SoundManager::instance.Live()) s->PlaySound("RateStar", false, 0.0f, 1.0f);
    scoreRate = index;
    // Stars count from 0 and ratings from 1, so index 3 lights stars 0, 1 and 2 and turns the rest
    // off. Pressing a lower star therefore also lowers the rating.
    for (size_t i = 0; i < stars.size(); ++i)
        if (engine::GameObject* g = stars[i].Live()) g->SetActive(static_cast<int>(i) < index);
}

void RatePanel::PressedRateBtn() {
    // The profile is marked before the score is looked at. With a threshold of 4, a score of 4
    // requests a review and a score of 3 is only marked as rated.
    UserConfig::Instance().SetRate(true);
    if (scoreRate >= RemoteConfig::Instance()->ScoreRate()) InAppReviewManager::GetOrCreate()->RequestReview();
    Hide();
}

void RatePanel::Hide() {
    UIMenu::Hide();
    if (MarlowBridge* bridge = MarlowBridge::Get()) bridge->HideMRECs(true);
    PopupMotion::FadeOutDimmer(bg.Live());
    PopupMotion::PopOutAndHide(popup.Live(), gameObject());
}

bool RatePanel::OnBack() {
    Hide();
    return true;
}

void RatePanel::RegisterType() {
    using engine::TypeRegistry;
    TypeRegistry::Register<RatePanel>("RatePanel")
        .Base<UIMenu>()
        .Field("popup", &RatePanel::popup)
        .Field("stars", &RatePanel::stars)
        .Field("bg", &RatePanel::bg)
        .Field("dogAnim", &RatePanel::dogAnim)
        .Field("mouthAnim", &RatePanel::mouthAnim)
        .Field("scoreRate", &RatePanel::scoreRate)
        .Method("PressedStarBtn", &RatePanel::PressedStarBtn)
        .Method("PressedRateBtn", &RatePanel::PressedRateBtn);
}

}  // namespace game
