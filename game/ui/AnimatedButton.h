#pragma once
// The game's press-feedback button: the element shrinks to 0.9 while pressed, springs
// back on release, and a click plays "Button" before running the authored callbacks.
// Down and up are paired through isCLicked, so the scale always returns exactly to
// what it was before the press.
#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"

namespace game {

using ButtonClickedEvent = engine::CallbackList;

class AnimatedButton : public engine::Component,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IPointerClickHandler {
public:
    static void RegisterType();
    static constexpr float kPressedScale = 0.9f;

    bool interactable = true;
    ButtonClickedEvent m_OnClick;
    engine::Ref<engine::Transform> tf;
    bool isCLicked = false;

    ButtonClickedEvent& onClick() { return m_OnClick; }
    void SetOnClick(ButtonClickedEvent list) { m_OnClick = std::move(list); }

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerClick(engine::PointerEventData& e) override;

    // Clicks from code or from another authored callback, when active; ignores interactable.
    void Press();
    void OnClickAction();

private:
    engine::Vec3 restScale_{1, 1, 1};
    engine::Vec3 pressedScale_{1, 1, 1};
};

}  // namespace game
