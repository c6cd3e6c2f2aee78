#pragma once
namespace game {
// Registers the main menu, the daily bonus calendar, the rate panel, the animated
// button and the review manager. Needs the menu base registered first
// (RegisterGameUITypes calls this after it); safe to call twice.
void RegisterMainMenuTypes();
}  // namespace game
