#pragma once
namespace game {
// The remote folder's types (called by RegisterGameTypes only).
void RegisterRemoteTypes();
}  // namespace game
