/*
 * Works out one state from the pointer flags and the interactable settings and shows it on the
 * target graphic as a tint or a sprite. The pointer handlers update their flag and apply the state
 * at once; Update catches changes that come without an event and advances the tint fade. Both keep
 * shown_ equal to the state last applied, so Update does not apply it a second time.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const { return interactable && GroupsInteractable(); }

bool Selectable::GroupsInteractable() const {
    const uint64_t groups = CanvasGroupChanges::Count(), parents = Transform::ParentChangeCount(),
                   marks = Object::DestroyMarkCount();
    // The stored answer is reused until one of the three global counts moves; a change anywhere in
    // them costs one new lookup.
    if (!groupsKnown_ || groups != groupsAt_ || parents != parentsAt_ || marks != marksAt_) {
        groupsInteractable_ = CanvasGroup::Combined(gameObject()).interactable;
        groupsKnown_ = true;
        groupsAt_ = groups;
        parentsAt_ = parents;
        marksAt_ = marks;
    }
    return groupsInteractable_;
}

Selectable::State Selectable::CurrentState() const {
    // The order is the priority: disabled hides a press, and a press hides hovering. The flags
    // survive while disabled, so a widget still under the pointer returns to Highlighted.
    if (!IsInteractable()) return State::Disabled;
    if (pressed_) return State::Pressed;
    if (hovered_) return State::Highlighted;
    return State::Normal;
}

void Selectable::OnEnable() {
    groupsKnown_ = false;  // groups may have changed unseen while it was off
    shown_ = CurrentState();
    ApplyState(true);
}

void Selectable::OnDisable() {
    // Cleared so that the widget does not come back pressed or highlighted when it is enabled
    // again.
    pressed_ = hovered_ = false;
    if (Graphic* g = TargetGraphic()) g->SetTint(Color::White());
    if (auto* img = dynamic_cast<Image*>(TargetGraphic()); img && swapped_) img->sprite = normalSprite_;
    swapped_ = false;
}

void Selectable::ApplyState(bool instant) {
    Graphic* g = TargetGraphic();
    if (!g) return;
    State s = CurrentState();
    if (transition == Transition::ColorTint) {
        Color c = colors.normalColor;
        if (s == State::Highlighted) c = colors.highlightedColor;
        if (s == State::Pressed) c = colors.pressedColor;
        if (s == State::Disabled) c = colors.disabledColor;
        c = {c.r * colors.colorMultiplier, c.g * colors.colorMultiplier, c.b * colors.colorMultiplier,
             c.a * colors.colorMultiplier};
        // Fades from the tint on screen, so a change in the middle of a fade does not jump.
        tintFrom_ = g->Tint();
        tintTo_ = c;
        // Setting the time to the full duration marks the fade as finished for Update; zero starts
        // it.
        tintTime_ = instant || colors.fadeDuration <= 0 ? colors.fadeDuration : 0;
        if (instant || colors.fadeDuration <= 0) g->SetTint(c);
    } else if (transition == Transition::SpriteSwap) {
        auto* img = dynamic_cast<Image*>(g);
        if (!img) return;
        // The sprite shown at rest is whatever the image has while not swapped, so
        // code may change it (a shop card loading its picture).
        if (!swapped_) normalSprite_ = img->sprite;
        // A state without a sprite of its own leaves this empty and falls back to the resting
        // sprite below.
        std::shared_ptr<Sprite> sp;
        if (s == State::Highlighted) sp = spriteState.highlightedSprite;
        if (s == State::Pressed) sp = spriteState.pressedSprite;
        if (s == State::Disabled) sp = spriteState.disabledSprite;
        if (sp) {
            img->sprite = sp;
            swapped_ = true;
        } else if (swapped_) {
            img->sprite = normalSprite_;
            swapped_ = false;
        }
    }
}

void Selectable::Update() {
    // Interactable can change from code or a canvas group at any time.
    State s = CurrentState();
    if (s != shown_) {
        shown_ = s;
        ApplyState(false);
    }
    if (transition == Transition::ColorTint && tintTime_ < colors.fadeDuration) {
        tintTime_ += Engine::Current().UnscaledDeltaTime();
        // With a fade of 0.1 seconds, 0.032 seconds elapsed gives t = 0.32; the clamp makes the
        // last step land exactly on tintTo_.
        float t = colors.fadeDuration > 0 ? Clamp01(tintTime_ / colors.fadeDuration) : 1;
        if (Graphic* g = TargetGraphic()) g->SetTint(Color::Lerp(tintFrom_, tintTo_, t));
    }
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    pressed_ = true;
    // Recorded here, or the next Update would see a change and restart the fade.
    shown_ = CurrentState();
    ApplyState(false);
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    pressed_ = false;
    shown_ = CurrentState();
    ApplyState(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    hovered_ = true;
    shown_ = CurrentState();
    ApplyState(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    // A widget still held down stays Pressed after the pointer leaves, because pressed_ is cleared
    // only by the release or by OnDisable.
    hovered_ = false;
    shown_ = CurrentState();
    ApplyState(false);
}

}  // namespace engine
