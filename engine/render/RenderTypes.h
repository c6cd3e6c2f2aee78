#pragma once
// Registers the rendering components (Camera, Renderer, SpriteRenderer, LineRenderer,
// ParticleSystem, TextRenderer) with the type registry: fields by name for prefab
// data, public operations by name. Safe to call more than once.
namespace engine {
void RegisterRenderTypes();
}
