#pragma once
// Registers the decor screens: the decor menu and its cards, the free decor offer and
// the decor tutorial.

namespace game {

void RegisterDecorTypes();

}  // namespace game
