#pragma once
namespace game {

// Labels a row of the skin catalogue; no rule reads it.
enum class eTabSkin { Dog = 0, Character = 1 };

}  // namespace game
