#pragma once
namespace game {
// The gameplay folder's types (called by RegisterGameTypes only).
void RegisterGameplayTypes();
}  // namespace game
