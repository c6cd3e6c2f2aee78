#pragma once
// A Selectable that runs onClick when pressed and released on it with the primary
// button while interactable.
#include "engine/core/CallbackList.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    CallbackList onClick;

    CallbackList& OnClick() { return onClick; }
    // Clicks from code (and from authored callbacks) when active and interactable.
    void Press();

    void OnPointerClick(PointerEventData& e) override;
};

}  // namespace engine
