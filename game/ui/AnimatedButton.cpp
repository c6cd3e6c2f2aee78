/*
 * Turns pointer events into a scale change on `tf` and a run of `m_OnClick`. A press stores both
 * scales and sets `isCLicked`, and a release does nothing without that flag. Pointer clicks and
 * Press both end in OnClickAction, so the sound request comes before the callbacks either way.
 */
#include "game/ui/AnimatedButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/PointerEventData.h"
#include "game/audio/SoundManager.h"

namespace game {

void AnimatedButton::OnPointerDown(engine::PointerEventData& e) {
    if (e.button != engine::PointerButton::Left || !interactable) return;
    engine::Transform* t = tf.Live();
    if (!t || isCLicked) return;
    // Read afresh at each press, so a scale changed between presses becomes the new rest scale.
    restScale_ = t->LocalScale();
    pressedScale_ = restScale_ * kPressedScale;
    t->SetLocalScale(pressedScale_);
    isCLicked = true;
}

void AnimatedButton::OnPointerUp(engine::PointerEventData& /*e*/) {
    if (!interactable) return;
    engine::Transform* t = tf.Live();
    if (!t || !isCLicked) return;
    // Dividing can miss the authored scale by a rounding step; when nothing else moved
    // the element meanwhile, put back exactly what was there.
    const engine::Vec3 now = t->LocalScale();
    // From rest 1 the press gives 0.9, and an untouched 0.9 goes back to the stored 1; if
    // something set 1.8 meanwhile, the division gives 2 and keeps that change.
    t->SetLocalScale(now == pressedScale_ ? restScale_ : now / kPressedScale);
    isCLicked = false;
}

void AnimatedButton::OnPointerClick(engine::PointerEventData& /*e*/) {
    if (interactable && IsActiveAndEnabled()) OnClickAction();
}

void AnimatedButton::Press() {
    if (IsActiveAndEnabled()) OnClickAction();
}

void AnimatedButton::OnClickAction() {
    if (SoundManager* s = SoundManager::instance.Live()) s->PlaySound("Button", false, 0.0f, 1.0f);
    m_OnClick.Invoke();
}

void AnimatedButton::RegisterType() {
    using engine::TypeRegistry;
    // `m_OnClick` and `onClick` name the same member, so either reaches one list.
    TypeRegistry::Register<AnimatedButton>("AnimatedButton")
        .Base<engine::Component>()
        .Field("interactable", &AnimatedButton::interactable)
        .Field("m_OnClick", &AnimatedButton::m_OnClick)
        .Field("onClick", &AnimatedButton::m_OnClick)
        .Field("tf", &AnimatedButton::tf)
        .Field("isCLicked", &AnimatedButton::isCLicked)
        .Method("Press", &AnimatedButton::Press)
        .Method("OnClickAction", &AnimatedButton::OnClickAction);
}

}  // namespace game
