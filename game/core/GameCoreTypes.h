#pragma once
namespace game {
// The core folder's types (called by RegisterGameTypes only).
void RegisterGameCoreTypes();
}  // namespace game
