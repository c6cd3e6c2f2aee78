#pragma once
// What both command-line level starts (`--level N` in the game scene, and the bare level
// of tools and replays) check the same way.
#include <functional>
#include <string>

namespace game {

// Level N (1-based) must be on the level map, which is read now when not yet loaded;
// then the profile's current level becomes N and `load` (the game manager's LoadLevel,
// after whatever that start needs first) spawns its template. False with a reason naming
// the level and the map's size, or the template that did not load.
bool StartMappedLevel(int level, const std::function<bool()>& load, std::string& error);

}  // namespace game
