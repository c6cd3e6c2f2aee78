#pragma once
// Registers every engine module's component types; safe to call more than once.
namespace engine {
void RegisterEngineTypes();
}
