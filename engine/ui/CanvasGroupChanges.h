#pragma once
// Counts every change that can alter what the canvas groups let through to the buttons
// below them: a group's interactable or ignoreParentGroups (WatchedField), a group made,
// enabled, disabled or gone. While it and the transforms' parent count stand, a button's
// combined interactable state is what it was.
#include "engine/core/WatchedField.h"

namespace engine {

struct CanvasGroupChanges : FieldChangeCount<CanvasGroupChanges> {};

template <class T>
using CanvasGroupField = WatchedField<T, CanvasGroupChanges>;

}  // namespace engine
