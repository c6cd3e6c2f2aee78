#pragma once
namespace game {
// Registers the skin and toilet shops and their cards, the level select and its cells,
// and the toilet offer. Needs the menu base registered first (RegisterGameUITypes calls
// this after it); safe to call twice.
void RegisterShopTypes();
}  // namespace game
