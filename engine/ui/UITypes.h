#pragma once
// Registers the interface components with the type registry (fields and operations by
// name, enums by name) and the RectTransform's geometry as prefab properties set
// through its setters. Safe to call more than once.
namespace engine {
void RegisterUITypes();
}
