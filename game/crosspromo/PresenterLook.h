#pragma once
// Small helpers of the presenters: the components they need, and showing or hiding a
// screen presenter through its canvas group.
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

template <class T>
T* RequireComponent(engine::GameObject& go) {
    if (T* c = go.GetComponent<T>()) return c;
    return go.AddComponent<T>();
}

inline void SetVisible(engine::CanvasGroup* group, bool on) {
    if (!group) return;
    group->alpha = on ? 1.0f : 0.0f;
    group->SetBlocksRaycasts(on);
    group->SetInteractable(on);
}

}  // namespace game
