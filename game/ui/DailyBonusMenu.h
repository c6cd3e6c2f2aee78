#pragma once
// The seven-day login calendar. One claim per due day; the reward flies from the
// claimed card to the coin counter. Once all seven days are claimed the calendar has
// nothing left to give and does not open again.
#include <vector>

#include "engine/core/Object.h"
#include "game/ui/UIMenu.h"

namespace engine {
class Image;
class ParticleSystem;
}  // namespace engine

namespace game {

class DayUI;

class DailyBonusMenu : public UIMenu {
public:
    static void RegisterType();
    static constexpr int kDays = 7;
    static constexpr int kSkinDay7 = 1;
    static constexpr float kDimAlpha = 0.85f;
    static constexpr float kHideDelay = 1.0f;

    engine::Ref<engine::Image> bg;
    engine::Ref<engine::Transform> popup;
    engine::Ref<engine::GameObject> blockUI;
    std::vector<engine::Ref<DayUI>> dayUIs;
    engine::Ref<engine::ParticleSystem> vfx_collect;

    // Coins for the claim made while `dailyLogin` is `d` (0 = day 1); 0 past day 7.
    static int CoinsForDay(int d);
    // Whether any day is left to claim.
    static bool HasDayToClaim();

    void Show() override;
    void Hide() override;
    bool OnBack() override;
    void PressedClaimBtn();

private:
    DayUI* Card(int k) const;
};

}  // namespace game
