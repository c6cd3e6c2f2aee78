#pragma once
// Registers the core component types (Component, Transform) with the type registry.
// Every module has one such function; the application calls them all at start-up.
namespace engine {
void RegisterCoreTypes();
}
