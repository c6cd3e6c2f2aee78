/*
 * Tests the seven-day bonus calendar as loaded from its layout, with the user's dailyLogin count
 * as the shared state. That count says how many days are claimed, so it is also the index of the
 * card that can be claimed now. Showing the menu draws the cards from it; claiming pays the day,
 * raises and stores the count, blocks further presses and closes the menu after a delay. Once the
 * count is 7 the menu refuses to open.
 */
#include <gtest/gtest.h>

#include "engine/platform/Preferences.h"
#include "game/Managers.h"
#include "game/flow/GameManager.h"
#include "game/menus/MenusFixture.h"
#include "game/profile/LocalDateTime.h"
#include "game/profile/UserConfig.h"
#include "game/ui/AnimatedButton.h"
#include "game/ui/DailyBonusMenu.h"
#include "game/ui/DayUI.h"

using game::DailyBonusMenu;
using game::DayUI;
using game::UserConfig;

namespace {

class DailyBonusMenuTest : public testing_support::MenusFixture {
protected:
    void SetUp() override {
        MenusFixture::SetUp();
        // The clock is frozen thirty seconds before midnight. The stored opening time is expected
        // at 00:00:00 of the same day, which shows that the time of day is dropped and not rounded
        // up.
        game::LocalDateTime::SetNowSource([] { return game::LocalDateTime{2025, 12, 17, 23, 59, 30}; });
        testing_support::MakeGameManager();  // the catalogues
        menu = Load<DailyBonusMenu>("UI/DailyBonusMenu");
        ASSERT_NE(menu, nullptr);
        // A failed ASSERT in SetUp makes gtest skip the test body, so Card(k) can index 0 to 6
        // without checking.
        ASSERT_EQ(menu->dayUIs.size(), 7u);
    }
    DayUI* Card(int k) const { return menu->dayUIs[static_cast<size_t>(k)].Live(); }
    static bool Checked(DayUI* d) { return d->checkedObj.Live()->ActiveSelf(); }
    static bool Current(DayUI* d) { return d->currentObj.Live()->ActiveSelf(); }
    bool Blocked() const { return menu->blockUI.Live()->ActiveSelf(); }

    DailyBonusMenu* menu = nullptr;
};

}  // namespace

TEST_F(DailyBonusMenuTest, CardsShowClaimedClaimableAndUnclaimableDays) {
    for (int login = 0; login < 7; ++login) {
        SCOPED_TRACE("dailyLogin " + std::to_string(login));
        UserConfig::Instance().SetDailyLogin(login);
        menu->Show();
        EXPECT_TRUE(menu->gameObject().ActiveSelf());
        EXPECT_FALSE(Blocked());
        Run(0.1);
        for (int k = 0; k < 7; ++k) {
            SCOPED_TRACE("card " + std::to_string(k));
            // With dailyLogin 2, cards 0 and 1 are checked, card 2 is current, and cards 3 to 6
            // are neither.
            EXPECT_EQ(Checked(Card(k)), k < login);
            EXPECT_EQ(Current(Card(k)), k == login);
            const float scale = Card(k)->transform().LocalScale().x;
            if (k == login) {
                EXPECT_GT(scale, 1.0f);  // pulsing
                EXPECT_LE(scale, 1.05f);
            } else {
                // Exactly 1, because the card that pulsed in the previous round must have its
                // scale reset when the next one takes over.
                EXPECT_EQ(scale, 1.0f);
            }
        }
    }
    // Shown twice on the same day: still one pulse, never above its peak.
    Run(1.0);
    menu->Show();
    for (int i = 0; i < 40; ++i) {
        Step();
        EXPECT_LE(Card(6)->transform().LocalScale().x, 1.05f + 1e-5f);
    }
}

TEST_F(DailyBonusMenuTest, ClaimPaysTheDayOnceAndClosesAfterASecond) {
    const int coins[7] = {50, 75, 100, 150, 200, 250, 300};
    for (int d = 0; d < 6; ++d) {
        SCOPED_TRACE("day " + std::to_string(d + 1));
        UserConfig& user = UserConfig::Instance();
        user.SetDailyLogin(d);
        // Starting from 10 and not 0 shows that the reward is added: the third day ends at 110.
        user.SetCoin(10);
        menu->Show();
        Run(0.3);
        Find(&menu->gameObject(), "Popup/ClaimBtn")->GetComponent<game::AnimatedButton>()->Press();
        EXPECT_EQ(user.Coin(), 10 + coins[d]);
        EXPECT_EQ(user.DailyLogin(), d + 1);
        EXPECT_EQ(engine::Preferences::GetInt("dailyLogin", 0), d + 1);
        EXPECT_EQ(engine::Preferences::GetString("lastTimeOpen"), "12/17/2025 00:00:00");
        EXPECT_TRUE(Checked(Card(d)));
        EXPECT_FALSE(Current(Card(d)));
        EXPECT_EQ(Card(d)->transform().LocalScale().x, 1.0f);
        EXPECT_TRUE(Blocked());
        // dailyLogin already points at the next day here, so a claim that got through would pay
        // again, for example 75 more after the first day.
        menu->PressedClaimBtn();  // covered: nothing more
        EXPECT_EQ(user.Coin(), 10 + coins[d]);
        EXPECT_EQ(user.DailyLogin(), d + 1);
        // 0.9 s is still inside the one-second wait; the next 0.5 s reaches 1.4 s, which covers
        // the wait and the shrinking.
        Run(0.9);
        EXPECT_TRUE(menu->gameObject().ActiveSelf());
        Run(0.5);  // hidden after 1 s, then the pop-up shrinks away
        EXPECT_FALSE(menu->gameObject().ActiveSelf());
    }
}

TEST_F(DailyBonusMenuTest, SeventhDayGivesTheSkinUnequippedAndTheCalendarStaysClosedAfter) {
    UserConfig& user = UserConfig::Instance();
    user.SetDailyLogin(6);
    user.SetCoin(0);
    // If the skin were owned already, the later HasSkin check would prove nothing.
    ASSERT_FALSE(user.HasSkin(1));
    const int equipped = user.SkinUsing();
    menu->Show();
    menu->PressedClaimBtn();
    EXPECT_EQ(user.Coin(), 300);
    EXPECT_TRUE(user.HasSkin(1));
    EXPECT_EQ(user.SkinUsing(), equipped);
    EXPECT_EQ(user.DailyLogin(), 7);
    Run(1.5);
    EXPECT_FALSE(menu->gameObject().ActiveSelf());

    // A later day: nothing is left to claim, so the calendar does not open.
    EXPECT_FALSE(DailyBonusMenu::HasDayToClaim());
    menu->Show();
    EXPECT_FALSE(menu->gameObject().ActiveSelf());
    // Calling the handler directly on the closed menu must not pay either, so the guard cannot
    // rest on the menu being hidden.
    menu->PressedClaimBtn();
    EXPECT_EQ(user.Coin(), 300);
    EXPECT_EQ(user.DailyLogin(), 7);
}

TEST(DailyBonusRewards, CoinsPerDayAndNothingOutsideTheWeek) {
    const int expected[7] = {50, 75, 100, 150, 200, 250, 300};
    for (int d = 0; d < 7; ++d) EXPECT_EQ(DailyBonusMenu::CoinsForDay(d), expected[d]);
    // 7 and -1 are the first indices outside 0 to 6 on either side.
    EXPECT_EQ(DailyBonusMenu::CoinsForDay(7), 0);
    EXPECT_EQ(DailyBonusMenu::CoinsForDay(-1), 0);
}
