#pragma once
// Registers the sound service's components for prefabs; safe to call more than once.
namespace game {
void RegisterGameAudioTypes();
}
