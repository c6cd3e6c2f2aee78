#pragma once
namespace game {

// Declared vocabulary of interstitial placements; callers pass placements as text.
enum class InterAdPlacement {
    AddMoreStar = 0,
    WinGame = 1,
    Shop = 2,
    Chapter = 3,
    Level = 4,
    RetryWinGame = 5,
    RetryAddMoreStar = 6,
    Lose = 7,
};

}  // namespace game
