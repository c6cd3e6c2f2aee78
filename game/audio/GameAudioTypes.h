#pragma once
namespace game {
// The audio folder's types (called by RegisterGameTypes only).
void RegisterGameAudioTypes();
}  // namespace game
