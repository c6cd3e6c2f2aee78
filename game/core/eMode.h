#pragma once
namespace game {

// The game's mode; nothing consults it yet.
enum class eMode { Tendril = 0, Bathtime = 1 };

}  // namespace game
