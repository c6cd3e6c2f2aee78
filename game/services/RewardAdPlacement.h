#pragma once
namespace game {

// Declared vocabulary of rewarded placements; callers pass placements as text.
enum class RewardAdPlacement { BonusCoinWinGame = 0, TryNewSkin = 1, AddStarEndGame = 2 };

}  // namespace game
