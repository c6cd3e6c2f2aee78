#pragma once
namespace game {

// Screen corner of the promotion button.
enum class CrossPromotionPosition { TopLeft = 0, BottomLeft = 1, TopRight = 2, BottomRight = 3 };

}  // namespace game
