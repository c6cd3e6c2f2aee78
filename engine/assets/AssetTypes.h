#pragma once
// Registers what the assets module provides: the built-in field converters and the
// text, JSON and prefab loaders. Safe to call more than once; loads and converters
// also set themselves up on first use.
namespace engine {
void RegisterAssetTypes();
}
