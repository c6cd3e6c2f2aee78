#pragma once
// Fades and locks a whole branch of the interface: alpha multiplies into every
// graphic below, blocksRaycasts false lets presses fall through the branch, and
// interactable false disables the buttons below. Nested groups multiply (alpha) and
// combine (both flags) unless a group ignores its parents.
#include "engine/core/Component.h"
#include "engine/ui/CanvasGroupChanges.h"

namespace engine {

class CanvasGroup final : public Component {
public:
    float alpha = 1;
    // The two that decide what the buttons below may do count their changes.
    CanvasGroupField<bool> interactable = true;
    bool blocksRaycasts = true;
    CanvasGroupField<bool> ignoreParentGroups = false;

    CanvasGroup() { CanvasGroupChanges::Changed(); }
    ~CanvasGroup() override { CanvasGroupChanges::Changed(); }
    void OnEnable() override { CanvasGroupChanges::Changed(); }
    void OnDisable() override { CanvasGroupChanges::Changed(); }

    float Alpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a; }
    bool Interactable() const { return interactable; }
    void SetInteractable(bool v) { interactable = v; }
    bool BlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool v) { blocksRaycasts = v; }

    // The combined state of the groups on and above `go` (active, enabled groups only).
    struct State {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static State Combined(const GameObject& go);
};

}  // namespace engine
