#pragma once
namespace game {
// The ui folder's types (called by RegisterGameTypes only).
void RegisterGameUITypes();
}  // namespace game
