/*
 * Shows the login calendar and pays out one day per claim. The profile's DailyLogin, the number of
 * days claimed so far, drives everything: it picks the card to highlight, the coins and whether
 * the calendar opens at all. A claim pays, advances that number, raises the blocker and closes the
 * calendar after a delay.
 */
#include "game/ui/DailyBonusMenu.h"

#include <array>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/motion/Tween.h"
#include "engine/platform/Preferences.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "game/core/GameplayVariables.h"
#include "game/profile/LocalDateTime.h"
#include "game/profile/UserConfig.h"
#include "game/ui/DayUI.h"
#include "game/ui/EconomyMenu.h"
#include "game/ui/PopupMotion.h"

namespace game {

namespace {
// Indexed by days already claimed, so entry 0 is day 1. A list shorter than kDays would still
// compile and pay 0 for the last days.
constexpr std::array<int, DailyBonusMenu::kDays> kCoins = {50, 75, 100, 150, 200, 250, 300};
}

int DailyBonusMenu::CoinsForDay(int d) {
    if (d < 0 || d >= kDays) return 0;
    return kCoins[static_cast<size_t>(d)];
}

bool DailyBonusMenu::HasDayToClaim() {
    const int d = UserConfig::Instance().DailyLogin();
    return d >= 0 && d < kDays;
}

// Null for an index past the wired cards or a card that is gone, so callers must check it.
DayUI* DailyBonusMenu::Card(int k) const {
    if (k < 0 || static_cast<size_t>(k) >= dayUIs.size()) return nullptr;
    return dayUIs[static_cast<size_t>(k)].Live();
}

void DailyBonusMenu::Show() {
    if (!HasDayToClaim()) {
        // Seven ticks and nothing to press would be a dead end: stay closed.
        engine::Debug::Log("Daily bonus: all seven days claimed, nothing to offer");
        gameObject().SetActive(false);
        return;
    }
    UIMenu::Show();
    // An earlier fade is stopped and the dimmer reset to clear, or a quick reopening would have
    // two fades writing the same colour.
    if (engine::Image* b = bg.Live()) {
        engine::Tween::KillTweensOf(*b);
        b->color = engine::Color{0, 0, 0, 0};
        engine::Tween::Fade(*b, kDimAlpha, 0.1f).SetEase(engine::Ease::Linear);
    }
    if (engine::GameObject* block = blockUI.Live()) block->SetActive(false);
    PopupMotion::PopIn(popup.Live(), 0.25f);
    const int login = UserConfig::Instance().DailyLogin();
    // With three days claimed, cards 0 to 2 are ticked, card 3 pulses and cards 4 to 6 show
    // neither mark.
    for (int k = 0; k < kDays; ++k) {
        DayUI* card = Card(k);
        if (!card) continue;
        if (k < login) {
            card->OnClaimed();
        } else if (k == login) {
            card->OnClaimable();
        } else {
            card->OnUnclaimable();
        }
    }
}

void DailyBonusMenu::PressedClaimBtn() {
    // The blocker covers the button after a claim; a press from code meets the same rule.
    if (engine::GameObject* block = blockUI.Live(); block && block->ActiveSelf()) return;
    UserConfig& user = UserConfig::Instance();
    const int d = user.DailyLogin();
    if (d < 0 || d >= kDays) return;
    DayUI* card = Card(d);
    if (card) card->Claimed();
    if (engine::ParticleSystem* vfx = vfx_collect.Live()) {
        if (card) vfx->transform().SetPosition(card->transform().Position());
        vfx->Play();
    }
    // The seventh claim, made at d = 6, adds a skin to its coins.
    if (d == kDays - 1) user.UnlockSkin(kSkinDay7);
    const int coins = CoinsForDay(d);
    if (EconomyMenu* economy = EconomyMenu::Instance()) {
        // Without a card there is no starting point for flying coins, and the null transform makes
        // AddGold skip the flight.
        economy->AddGold(coins, card ? &card->transform() : nullptr, engine::CallbackList{});
    } else {
        user.SetCoin(user.Coin() + coins);
    }
    user.SetDailyLogin(d + 1);
    // DailyLogin already names the next day here, so the blocker is what keeps a second press
    // during the hide delay from claiming it too.
    if (engine::GameObject* block = blockUI.Live()) block->SetActive(true);
    Invoke("Hide", kHideDelay);
    // Stored as local midnight, which drops the time of day from the saved value.
    engine::Preferences::SetString(GameplayVariables::LastTimeOpen, LocalDateTime::Now().Midnight().ToText());
}

void DailyBonusMenu::Hide() {
    UIMenu::Hide();
    PopupMotion::PopOutAndHide(popup.Live(), gameObject());
}

// Closing without a claim keeps the day claimable for the next start.
bool DailyBonusMenu::OnBack() {
    Hide();
    return true;
}

void DailyBonusMenu::RegisterType() {
    using engine::TypeRegistry;
    TypeRegistry::Register<DailyBonusMenu>("DailyBonusMenu")
        .Base<UIMenu>()
        .Field("bg", &DailyBonusMenu::bg)
        .Field("popup", &DailyBonusMenu::popup)
        .Field("blockUI", &DailyBonusMenu::blockUI)
        .Field("dayUIs", &DailyBonusMenu::dayUIs)
        .Field("vfx_collect", &DailyBonusMenu::vfx_collect)
        .Method("PressedClaimBtn", &DailyBonusMenu::PressedClaimBtn);
}

}  // namespace game
