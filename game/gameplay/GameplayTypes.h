#pragma once
// Registers every gameplay component (the dog, level rules, characters, items,
// objects, hazards, saw, laser, door, clouds) with its fields and the operations
// authored callback lists reach. Safe to call more than once.
namespace game {
void RegisterGameplayTypes();
}
