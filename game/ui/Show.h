#pragma once
// Showing and hiding the authored parts of a screen, which may be missing from a layout.
#include "engine/core/GameObject.h"

namespace game {

// Activates or deactivates the object when it is still there.
inline void SetActive(const engine::Ref<engine::GameObject>& ref, bool active) {
    if (engine::GameObject* g = ref.Live()) g->SetActive(active);
}

}  // namespace game
