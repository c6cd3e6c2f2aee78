/*
 * Turns drags, wheel turns and leftover speed into anchored positions for the content. OnBeginDrag
 * records where cursor and content start, and OnDrag places the content from those two points;
 * LateUpdate measures the speed during a drag and afterwards glides or springs the content.
 * CalculateOffset is the shared edge test: it returns the correction that makes the content cover
 * the view again after a proposed move. Moves end in SetContentAnchoredPosition, which holds the
 * locked axes and reports real changes.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/core/ComponentCast.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
// Critically damped spring toward `target` (the usual game smoothing step).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when the smoothing time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step reached or passed the target: the motion then ends there with zero
    // velocity.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}

// Eases an overshoot so that it approaches viewSize but never reaches it, keeping its sign. An
// overshoot of 100 in a view of 500 gives (1 - 1 / 1.11) * 500, about 49.5.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}
}  // namespace

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport.Get()) return v;
    return ComponentCast<RectTransform>(&transform());
}

Rect ScrollRect::ViewBounds() const {
    RectTransform* v = ViewRect();
    return v ? v->GetRect() : Rect{};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    RectTransform* c = content.Get();
    RectTransform* v = ViewRect();
    if (!c || !v) return {};
    // Starts inside out so that the first corner replaces both limits. Going through world corners
    // gives the enclosing box even when the content is scaled or turned.
    Bounds b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (const Vec3& w : c->GetWorldCorners()) {
        Vec2 p = v->WorldToLocal(w.XY());
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    // Content smaller than the view counts as view-sized, placed by its pivot.
    Rect view = ViewBounds();
    Vec2 size = b.max - b.min;
    Vec2 pivot = c->Pivot();
    Vec2 centre = (b.min + b.max) * 0.5f;
    // Content 0 to 100 with pivot 0 in a view 400 wide: the centre moves from 50 to 200 and the
    // bounds become 0 to 400, so the content rests against the left edge.
    if (size.x < view.width) {
        centre.x -= (view.width - size.x) * (pivot.x - 0.5f);
        size.x = view.width;
    }
    if (size.y < view.height) {
        centre.y -= (view.height - size.y) * (pivot.y - 0.5f);
        size.y = view.height;
    }
    return {centre - size * 0.5f, centre + size * 0.5f};
}

Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset{};
    if (movementType == MovementType::Unrestricted) return offset;
    Bounds b = ContentBounds();
    Rect view = ViewBounds();
    // Tests the bounds as they would be after moving by delta. If the left side would land 30
    // inside the view, offset.x is -30. The bounds are at least as large as the view, so an axis
    // has a gap on one side at most.
    Vec2 mn = b.min + delta, mx = b.max + delta;
    if (horizontal) {
        if (mn.x > view.xMin())
            offset.x = view.xMin() - mn.x;
        else if (mx.x < view.xMax())
            offset.x = view.xMax() - mx.x;
    }
    if (vertical) {
        if (mx.y < view.yMax())
            offset.y = view.yMax() - mx.y;
        else if (mn.y > view.yMin())
            offset.y = view.yMin() - mn.y;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vec2 p) {
    RectTransform* c = content.Get();
    if (!c) return;
    Vec2 cur = c->AnchoredPosition();
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    // Tiny differences count as no move, so onValueChanged does not run for a content at rest.
    if (std::fabs(p.x - cur.x) > 1e-5f || std::fabs(p.y - cur.y) > 1e-5f) {
        c->SetAnchoredPosition(p);
        onValueChanged.Invoke();
    }
}

bool ScrollRect::LocalCursor(const PointerEventData& e, Vec2& out) const {
    RectTransform* v = ViewRect();
    if (!v) return false;
    Canvas* canvas = gameObject().GetComponentInParent<Canvas>(true);
    Vec2 world = canvas ? canvas->ScreenToCanvasWorld(e.position) : Canvas::ScreenToUIWorld(Vec3(e.position, 0)).XY();
    out = v->WorldToLocal(world);
    return true;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    // Stops a running glide as soon as a drag becomes possible, before one begins.
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left || !content.Get()) return;
    if (!LocalCursor(e, pointerStart_)) return;
    contentStart_ = content->AnchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.button != PointerButton::Left || !content.Get()) return;
    Vec2 cursor;
    if (!LocalCursor(e, cursor)) return;
    // Measured from the start of the drag rather than the last event, so the rubber-band reduction
    // below does not add up from event to event.
    Vec2 position = contentStart_ + (cursor - pointerStart_);
    Vec2 offset = CalculateOffset(position - content->AnchoredPosition());
    // This puts the content exactly at the edge. Elastic then gives back part of the overshoot: an
    // offset of -100 in a view of 500 leaves it about 49.5 past the edge.
    position += offset;
    if (movementType == MovementType::Elastic) {
        Rect view = ViewBounds();
        if (offset.x != 0) position.x -= RubberDelta(offset.x, view.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, view.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    RectTransform* c = content.Get();
    if (!c || dragging_) return;
    // Turning the wheel down (towards the user) shows what lies below: the content rises.
    Vec2 delta{e.scrollDelta.x, -e.scrollDelta.y};
    // A one-axis view scrolls along its axis with either wheel.
    if (vertical && !horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = -delta.x;
        delta.x = 0;
    } else if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    // Without this an earlier glide would carry on after the wheel step.
    velocity_ = {};
    Vec2 position = c->AnchoredPosition() + delta * scrollSensitivity;
    // The wheel stops at the ends instead of stretching past them.
    if (movementType != MovementType::Unrestricted) position += CalculateOffset(position - c->AnchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
    // Makes the next LateUpdate record a new position before any speed is measured, so a move made
    // while disabled does not count as speed.
    havePrev_ = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    float dt = Engine::Current().UnscaledDeltaTime();
    Vec2 offset = CalculateOffset({});
    // Runs only when the content is past an edge or still has speed, and not while the drag places
    // it.
    if (!dragging_ && dt > 0 && (!(offset == Vec2{}) || !(velocity_ == Vec2{}))) {
        Vec2 position = c->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& pos = axis == 0 ? position.x : position.y;
            float& vel = axis == 0 ? velocity_.x : velocity_.y;
            float off = axis == 0 ? offset.x : offset.y;
            // Past an edge the spring takes over whether or not inertia is on, and starts from the
            // present speed. Speeds under 1 unit per second are cut to zero so that the motion
            // ends.
            if (movementType == MovementType::Elastic && off != 0) {
                float speed = vel;
                pos = SmoothDamp(pos, pos + off, speed, elasticity, dt);
                if (std::fabs(speed) < 1) speed = 0;
                vel = speed;
            } else if (inertia) {
                // Raising the rate to dt makes the decay independent of frame rate: at 0.135, a
                // speed of 1000 falls to 135 after one second.
                vel *= std::pow(decelerationRate, dt);
                if (std::fabs(vel) < 1) vel = 0;
                pos += vel * dt;
            } else {
                vel = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            // Checks the position after the glide step and drops the speed only on the axis that
            // hit an edge.
            Vec2 o = CalculateOffset(position - c->AnchoredPosition());
            position += o;
            if (o.x != 0) velocity_.x = 0;
            if (o.y != 0) velocity_.y = 0;
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0 && havePrev_) {
        // Blends the measured speed into the kept one, which becomes the glide on release. At dt =
        // 0.02 the new value weighs 0.2; from 0.1 seconds up it replaces the old one.
        Vec2 fresh = (c->AnchoredPosition() - prevPosition_) / dt;
        velocity_ = Vec2::Lerp(velocity_, fresh, std::min(1.0f, dt * 10));
    }
    prevPosition_ = c->AnchoredPosition();
    havePrev_ = true;
}

Vec2 ScrollRect::NormalizedPosition() {
    Bounds b = ContentBounds();
    Rect view = ViewBounds();
    auto axis = [](float cmin, float cmax, float vmin, float vmax) {
        // Range is how far the content can travel. For content 0 to 1000 and a view 0 to 400 it is
        // 600 and the result is 0; content at -600 to 400 gives 1. With no travel the answer is
        // just 0 or 1.
        float range = (cmax - cmin) - (vmax - vmin);
        if (range <= 1e-4f) return cmin > vmin ? 1.0f : 0.0f;
        return (vmin - cmin) / range;
    };
    return {axis(b.min.x, b.max.x, view.xMin(), view.xMax()), axis(b.min.y, b.max.y, view.yMin(), view.yMax())};
}

void ScrollRect::SetNormalizedPosition(Vec2 v) {
    RectTransform* c = content.Get();
    if (!c) return;
    Bounds b = ContentBounds();
    Rect view = ViewBounds();
    Vec2 now = NormalizedPosition();
    Vec2 pos = c->AnchoredPosition();
    float rx = (b.max.x - b.min.x) - view.width, ry = (b.max.y - b.min.y) - view.height;
    // Content moves against the scroll direction: going from 0 to 0.5 with a range of 600 shifts
    // it by -300. An axis without travel is left alone.
    if (rx > 0) pos.x -= (v.x - now.x) * rx;
    if (ry > 0) pos.y -= (v.y - now.y) * ry;
    SetContentAnchoredPosition(pos);
    velocity_ = {};
}

}  // namespace engine
