#pragma once
// Registers every menu and screen component with the type registry, after the game
// core's own types (the menu manager and the fade replace gamecore's placeholders).
// Safe to call more than once.
namespace game {

void RegisterGameUITypes();

}  // namespace game
