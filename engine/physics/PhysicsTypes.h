#pragma once
// Registers the physics components (fields by name, public operations) and their enums
// with the type registry. Safe to call more than once.
namespace engine {
void RegisterPhysicsTypes();
}
