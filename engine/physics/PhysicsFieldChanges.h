#pragma once
// The count of changes of every body's and collider's authored fields (WatchedField):
// the world compares those fields with what it built only when this moved since its
// last sync.
#include <cstdint>

#include "engine/core/WatchedField.h"

namespace engine {

struct PhysicsFieldChanges {
    static uint64_t Count() { return count_; }
    static void Changed() { ++count_; }

private:
    static inline uint64_t count_ = 0;
};

template <class T>
using PhysicsField = WatchedField<T, PhysicsFieldChanges>;

}  // namespace engine
