#pragma once
// One card of the seven-day calendar: claimed (tick), claimable (highlight, pulsing)
// or not yet claimable (neither).
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class DayUI : public engine::Component {
public:
    static void RegisterType();
    engine::Ref<engine::GameObject> checkedObj;
    engine::Ref<engine::GameObject> currentObj;

    static constexpr float kPulseScale = 1.05f;
    static constexpr float kPulseSeconds = 0.25f;

    void OnClaimable();
    void OnClaimed();
    void OnUnclaimable();
    // The claim itself: claimed, pulse stopped, back at scale 1.
    void Claimed();

private:
    void StopPulse();
};

}  // namespace game
