#pragma once
namespace game {

// Levels of the game; the menus refuse to start a level above it and the level map
// must have a row for each.
inline constexpr int kMaxLevel = 50;

}  // namespace game
