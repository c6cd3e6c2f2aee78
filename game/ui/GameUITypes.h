#pragma once
// Registers every menu and screen component with the type registry, after the game
// core's own types. Safe to call more than once.
namespace game {

void RegisterGameUITypes();
// The menu manager, the fade and the transition it drives: the game core's managers
// reach these, so RegisterGameCoreTypes registers them too.
void RegisterScreenManagerTypes();

}  // namespace game
