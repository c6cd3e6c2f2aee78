#pragma once
// Registers the audio component types with the type registry (safe to call twice).
namespace engine {
void RegisterAudioTypes();
}
