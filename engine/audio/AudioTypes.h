#pragma once
// Registers the audio component types with the type registry and the clip loader with
// the resources ("Sounds/Coin" -> Sounds/Coin.wav or .ogg). Safe to call twice.
namespace engine {
void RegisterAudioTypes();
}
