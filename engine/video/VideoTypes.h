#pragma once
// Registers the video player with the type registry (prefab field names).
namespace engine {
void RegisterVideoTypes();
}
