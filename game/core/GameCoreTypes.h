#pragma once
// Registers the game's core, profile, remote and service types: components with their
// fields and operations, the catalogue and level-map records and their resource
// loaders. Safe to call more than once; managers call it when they wake.
namespace game {
void RegisterGameCoreTypes();
}
