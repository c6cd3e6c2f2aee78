#include "game/ui/DayUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/motion/Tween.h"
#include "game/ui/Show.h"

namespace game {

// A card that is no longer the day to claim must not keep the pulse of an earlier
// showing.
void DayUI::StopPulse() {
    engine::Tween::KillTweensOf(transform());
    transform().SetLocalScale({1, 1, 1});
}

void DayUI::OnClaimed() {
    SetActive(checkedObj, true);
    SetActive(currentObj, false);
    StopPulse();
}

void DayUI::OnClaimable() {
    SetActive(checkedObj, false);
    SetActive(currentObj, true);
    // A calendar shown again must not stack a second pulse on the first.
    StopPulse();
    engine::Tween::Scale(transform(), engine::Vec3{kPulseScale, kPulseScale, 1}, kPulseSeconds)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void DayUI::OnUnclaimable() {
    SetActive(checkedObj, false);
    SetActive(currentObj, false);
    StopPulse();
}

void DayUI::Claimed() {
    OnClaimed();
    StopPulse();
}

void DayUI::RegisterType() {
    using engine::TypeRegistry;
    TypeRegistry::Register<DayUI>("DayUI")
        .Base<engine::Component>()
        .Field("checkedObj", &DayUI::checkedObj)
        .Field("currentObj", &DayUI::currentObj)
        .Method("OnClaimable", &DayUI::OnClaimable)
        .Method("OnClaimed", &DayUI::OnClaimed)
        .Method("OnUnclaimable", &DayUI::OnUnclaimable)
        .Method("Claimed", &DayUI::Claimed);
}

}  // namespace game
