// The counting rules of the screens, as tables.
#include <gtest/gtest.h>

#include <vector>

#include "game/ui/CameraResize.h"
#include "game/ui/EconomyMenu.h"
#include "game/ui/WinMenu.h"

// Checks the screens' number sequences and camera size as pure functions, with no engine or scene.
// A percent run lists its start value and ten more; the step is a tenth of the span in whole
// numbers and the last entry is the target itself, so 0 to 15 steps by 1 up to 9 and then jumps to
// 15.
TEST(ScreenRules, PercentRunEndsExactlyOnTheNextValue) {
    struct Case {
        int from, to;
        std::vector<int> shown;
    };
    const std::vector<Case> cases = {
        {40, 60, {40, 42, 44, 46, 48, 50, 52, 54, 56, 58, 60}},
        {0, 20, {0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20}},
        {80, 100, {80, 82, 84, 86, 88, 90, 92, 94, 96, 98, 100}},
        // A span that does not divide by ten still lands on its end.
        {0, 15, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 15}},
    };
    for (const Case& c : cases) EXPECT_EQ(game::WinMenu::PercentSteps(c.from, c.to), c.shown) << c.from << "->" << c.to;
}

TEST(ScreenRules, CoinCounterStepsLandOnTheNewBalance) {
    struct Case {
        int before, add;
        std::vector<int> shown;
    };
    // The start balance is not listed. There are at most ten steps, fewer when the change is
    // smaller: -7 gives seven steps of -1, while 25 gives nine steps of 2 and then the exact
    // total.
    const std::vector<Case> cases = {
        {95, 10, {96, 97, 98, 99, 100, 101, 102, 103, 104, 105}},
        {0, 25, {2, 4, 6, 8, 10, 12, 14, 16, 18, 25}},
        {200, -150, {185, 170, 155, 140, 125, 110, 95, 80, 65, 50}},
        {10, -7, {9, 8, 7, 6, 5, 4, 3}},
        {10, 0, {}},
        // The balance saturates at the top of its range, and the counter with it.
        {2147483647,
         25,
         {2147483647, 2147483647, 2147483647, 2147483647, 2147483647, 2147483647, 2147483647, 2147483647, 2147483647,
          2147483647}},
        {2147483640,
         9,
         {2147483641, 2147483642, 2147483643, 2147483644, 2147483645, 2147483646, 2147483647, 2147483647, 2147483647}},
    };
    for (const Case& c : cases) EXPECT_EQ(game::EconomyMenu::CountSteps(c.before, c.add), c.shown) << c.add;
}

TEST(ScreenRules, CameraKeepsTheNineBySixteenWidthOnNarrowScreens) {
    // Below 9:16 the size grows by 0.5625 / aspect: 10 x 0.5625 / 0.4615 = 12.19. At 9:16 or wider
    // it stays as given.
    EXPECT_NEAR(game::CameraResize::FittedSize(10, 9.0f / 19.5f), 12.19f, 0.01f);
    EXPECT_FLOAT_EQ(game::CameraResize::FittedSize(10, 3.0f / 4.0f), 10.0f);
    EXPECT_FLOAT_EQ(game::CameraResize::FittedSize(5, 0.5625f), 5.0f);
}
