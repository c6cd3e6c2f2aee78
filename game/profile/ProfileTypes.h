#pragma once
namespace game {
// The profile folder's types (called by RegisterGameTypes only).
void RegisterProfileTypes();
}  // namespace game
