#pragma once
// A scroll view: dragging moves `content` inside `viewport` (the object's own
// rectangle when unset; give it a RectMask2D to clip). When released the content
// glides on (inertia, slowing by decelerationRate per second) and, past the edges,
// springs back (Elastic) or stops at them (Clamped). Runs on unscaled time.
#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    // Content units moved per wheel notch.
    float scrollSensitivity = 60.0f;
    // Runs whenever the content moved.
    CallbackList onValueChanged;

    Vec2 Velocity() const { return velocity_; }
    void SetVelocity(Vec2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool Dragging() const { return dragging_; }
    // 0 at the left/bottom end, 1 at the right/top end (content larger than the view).
    Vec2 NormalizedPosition();
    void SetNormalizedPosition(Vec2 v);

    void LateUpdate() override;
    void OnDisable() override;

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

    RectTransform* ViewRect() const;

private:
    struct Bounds {
        Vec2 min, max;
    };
    Bounds ContentBounds() const;  // in the viewport's local space
    Rect ViewBounds() const;
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentAnchoredPosition(Vec2 p);
    bool LocalCursor(const PointerEventData& e, Vec2& out) const;

    Vec2 velocity_{};
    Vec2 prevPosition_{};
    Vec2 pointerStart_{};
    Vec2 contentStart_{};
    bool dragging_ = false;
    bool havePrev_ = false;
};

}  // namespace engine
