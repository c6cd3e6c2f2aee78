/*
 * Folds the enabled groups from an object up to the root into one state: two nested alphas of 0.5
 * give 0.25.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

CanvasGroup::State CanvasGroup::Combined(const GameObject& go) {
    State s;
    for (const Transform* t = &go.transform(); t; t = t->Parent()) {
        bool stop = false;
        for (auto* g : t->gameObject().GetComponents<CanvasGroup>()) {
            if (!g->Enabled()) continue;
            s.alpha *= g->alpha;
            s.interactable = s.interactable && g->interactable;
            s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
            if (g->ignoreParentGroups) stop = true;
        }
        // Checked after the inner loop, so every group on this object counts before the parents
        // are cut off.
        if (stop) break;
    }
    return s;
}

}  // namespace engine
