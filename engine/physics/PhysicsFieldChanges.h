#pragma once
// The count of changes of every body's and collider's authored fields (WatchedField):
// the world compares those fields with what it built only when this moved since its
// last sync.
#include "engine/core/WatchedField.h"

namespace engine {

struct PhysicsFieldChanges : FieldChangeCount<PhysicsFieldChanges> {};

template <class T>
using PhysicsField = WatchedField<T, PhysicsFieldChanges>;

}  // namespace engine
