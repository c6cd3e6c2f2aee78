#pragma once
namespace game {
// The services folder's types (called by RegisterGameTypes only).
void RegisterServiceTypes();
}  // namespace game
