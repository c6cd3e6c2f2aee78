/*
 * Polls the input once a frame and drives one PointerEventData per mouse button or finger through
 * Process, which raycasts, updates hover, then sends press, drag and release events. PreUpdate
 * brings the canvases up to date first, feeds in touches or else the mouse, sends the wheel, and
 * finally drops pointers the input no longer holds. State between frames lives in pointers_ and
 * hovered_, both keyed by pointer id. Handlers can destroy objects, so targets remembered across
 * calls are resolved with Live() before they are sent events.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace detail {
// GetEventHandler climbs past any object that fails here, so an inactive object or a disabled
// handler lets the event reach a parent.
bool HasLiveHandler(GameObject& go, bool (*test)(Component&)) {
    if (go.IsDestroying() || !go.ActiveInHierarchy()) return false;
    for (auto& c : go.Components())
        if (!c->IsDestroying() && c->Enabled() && test(*c)) return true;
    return false;
}
}  // namespace detail

namespace {
// Calls `fn` on every live component of `go` implementing T; handlers may change the
// object's components, so the list is copied first.
template <class T, class F>
bool ExecuteOn(GameObject* go, F&& fn) {
    if (!go || go->IsDestroying() || !go->ActiveInHierarchy()) return false;
    std::vector<Ref<Component>> list;
    for (auto& c : go->Components()) list.emplace_back(c.get());
    bool any = false;
    for (auto& r : list) {
        // Asked again for each component, since an earlier handler in this loop may have destroyed
        // or disabled it.
        Component* c = r.Live();
        if (!c || !c->IsActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<T*>(c)) {
            fn(*h);
            any = true;
        }
    }
    return any;
}

// Returns the object chosen, which lets a press remember who took it; null when nothing up the
// chain handles T.
template <class T, class F>
GameObject* ExecuteHierarchy(GameObject* go, F&& fn) {
    GameObject* target = EventSystem::GetEventHandler<T>(go);
    if (target) ExecuteOn<T>(target, fn);
    return target;
}

// The object itself first, then its ancestors up to the root; empty for null.
std::vector<GameObject*> Chain(GameObject* go) {
    std::vector<GameObject*> out;
    for (Transform* t = go ? &go->transform() : nullptr; t; t = t->Parent()) out.push_back(&t->gameObject());
    return out;
}
}  // namespace

EventSystem* EventSystem::Find() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->GetSystem<EventSystem>() : nullptr;
}

EventSystem& EventSystem::Get() {
    // Must come first: the next line dereferences the event system without a null check.
    UISystem::Get();
    return *Engine::Current().GetSystem<EventSystem>();
}

GameObject* EventSystem::RaycastTop(Vec2 screen) {
    UISystem* ui = UISystem::Find();
    return ui ? RaycastTop(*ui, screen) : nullptr;
}

GameObject* EventSystem::RaycastTop(UISystem& ui, Vec2 screen) {
    auto hits = ui.RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

UISystem* EventSystem::Ui() {
    // Only a found system is cached; while there is none, each call looks again.
    if (!ui_) ui_ = UISystem::Find();
    return ui_;
}

bool EventSystem::IsPointerOverUI() { return IsPointerOverUI(-1); }

bool EventSystem::IsPointerOverUI(int pointerId) {
    EventSystem* es = Find();
    if (!es) return false;
    // Reads what the last Process stored instead of casting again, so before PreUpdate it still
    // answers for the previous frame.
    const PointerEventData* p = es->Pointer(pointerId);
    return p && p->pointerCurrentRaycast.Live() != nullptr;
}

const PointerEventData* EventSystem::Pointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

// Nothing to clear here: pressed, dragged and hovered objects are held through Refs.
void EventSystem::OnDestroyed(Object& /*object*/) {}

void EventSystem::PreUpdate() {
    UISystem* ui = Ui();
    if (!ui) return;
    // Must precede the raycasts, so they test this frame's rectangles.
    ui->UpdateCanvases();
    // The pointers this frame's input holds (a list kept between frames: a frame
    // allocates nothing).
    std::vector<int>& seen = seen_;
    seen.clear();
    // Any touch shuts the mouse out for the frame; its pointers are then missing from `seen` and
    // get released below.
    if (Input::TouchCount() > 0) {
        for (int i = 0; i < Input::TouchCount(); ++i) {
            Touch t = Input::GetTouch(i);
            PointerEventData& p = pointers_[t.fingerId];
            p.pointerId = t.fingerId;
            p.button = PointerButton::Left;
            bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
            Process(p, t.phase == TouchPhase::Began, ended, t.position, true);
            seen.push_back(t.fingerId);
        }
    } else {
        for (int b = 0; b < 3; ++b) {
            bool down = Input::GetMouseButtonDown(b), up = Input::GetMouseButtonUp(b), held = Input::GetMouseButton(b);
            // Buttons 0, 1 and 2 become -1, -2 and -3; -1 is the id IsPointerOverUI() asks about.
            int id = -1 - b;
            // The left button's pointer also carries the hover; the others exist only
            // while in use.
            if (b > 0 && !down && !up && !held && !pointers_.count(id)) continue;
            PointerEventData& p = pointers_[id];
            p.pointerId = id;
            p.button = static_cast<PointerButton>(b);
            Process(p, down, up, Input::MousePosition(), false);
            seen.push_back(id);
        }
    }
    // The wheel goes to what the mouse is over, whatever the buttons do.
    if (Input::TouchCount() == 0 && !(Input::MouseScrollDelta() == Vec2{})) {
        PointerEventData& p = pointers_[-1];
        p.scrollDelta = Input::MouseScrollDelta();
        ExecuteHierarchy<IScrollHandler>(RaycastTop(*ui, Input::MousePosition()),
                                         [&](IScrollHandler& h) { h.OnScroll(p); });
        // The pointer outlives the frame, so the wheel amount is cleared to keep it out of later
        // events.
        p.scrollDelta = {};
    }
    // Pointers gone from the input (a finger lifted last frame, the mouse while
    // touches are down): release what they held.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        if (std::find(seen.begin(), seen.end(), it->first) != seen.end()) {
            ++it;
            continue;
        }
        PointerEventData& p = it->second;
        // Still pressed means no release was processed: the held object gets its up, and a drag
        // its end, but no click.
        if (p.pressed) {
            ExecuteOn<IPointerUpHandler>(p.pointerPress.Live(), [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
            if (p.dragging)
                ExecuteOn<IEndDragHandler>(p.pointerDrag.Live(), [&](IEndDragHandler& h) { h.OnEndDrag(p); });
        }
        UpdateHover(p, nullptr);
        // Erased after UpdateHover, which looks the entry up by id and would create it again.
        hovered_.erase(it->first);
        it = pointers_.erase(it);
    }
}

// Compares the old and new chains, so only differences are told. Moving from button A to its
// sibling B in panel P sends exit to A and enter to B; P, in both chains, hears nothing. A null
// `over` sends exit to all that were hovered.
void EventSystem::UpdateHover(PointerEventData& p, GameObject* over) {
    auto& old = hovered_[p.pointerId];
    std::vector<GameObject*> now = Chain(over);
    for (auto& r : old) {
        GameObject* g = r.Live();
        if (g && std::find(now.begin(), now.end(), g) == now.end())
            ExecuteOn<IPointerExitHandler>(g, [&](IPointerExitHandler& h) { h.OnPointerExit(p); });
    }
    std::vector<Ref<GameObject>> next;
    for (GameObject* g : now) {
        bool was = std::any_of(old.begin(), old.end(), [&](const Ref<GameObject>& r) { return r.Get() == g; });
        next.emplace_back(g);
        if (!was) ExecuteOn<IPointerEnterHandler>(g, [&](IPointerEnterHandler& h) { h.OnPointerEnter(p); });
    }
    old = std::move(next);
    p.pointerEnter = over;
}

// Advances one pointer by one frame. A press and a release in the same frame are both handled, in
// that order, but a drag cannot begin in the frame of its press.
void EventSystem::Process(PointerEventData& p, bool pressedNow, bool releasedNow, Vec2 position, bool isTouch) {
    p.delta = position - p.position;
    p.position = position;
    UISystem* ui = Ui();
    GameObject* over = sendPointerEvents && ui ? RaycastTop(*ui, position) : nullptr;
    p.pointerCurrentRaycast = over;
    // The position still follows the input and the raycast is already null, so IsPointerOverUI
    // answers false while events are off.
    if (!sendPointerEvents) return;
    // A finger hovers only while it presses; the mouse hovers all the time.
    if (!isTouch || pressedNow || p.pressed) UpdateHover(p, over);

    if (pressedNow) {
        p.pressed = true;
        p.eligibleForClick = true;
        p.dragging = false;
        // The delta above was measured from wherever this pointer was last, which is no movement
        // of this press.
        p.delta = {};
        p.pressPosition = position;
        p.rawPointerPress = over;
        GameObject* press =
            ExecuteHierarchy<IPointerDownHandler>(over, [&](IPointerDownHandler& h) { h.OnPointerDown(p); });
        // An object that handles clicks but not downs must still be remembered as pressed, or the
        // release would have nothing to match.
        if (!press) press = GetEventHandler<IPointerClickHandler>(over);
        double now = Engine::Current().UnscaledTime();
        if (press && press == p.pointerPress.Get() && now - p.clickTime < 0.3)
            ++p.clickCount;
        else
            p.clickCount = 1;
        p.clickTime = now;
        p.pointerPress = press;
        // Looked up apart from the press: on a button inside a scroll view the button can take the
        // press and the view the drag.
        GameObject* drag = GetEventHandler<IDragHandler>(over);
        p.pointerDrag = drag;
        ExecuteOn<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(p); });
    } else if (p.pressed) {
        GameObject* drag = p.pointerDrag.Live();
        if (drag) {
            float thr = pixelDragThreshold;
            // Compares squares to avoid a root: with a threshold of 10, a move of (6, 8) gives 100
            // >= 100 and starts the drag. The distance is from the press point, so slow movement
            // adds up.
            if (!p.dragging && (!p.useDragThreshold || (position - p.pressPosition).SqrLength() >= thr * thr)) {
                ExecuteOn<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(p); });
                p.dragging = true;
            }
            if (p.dragging && !(p.delta == Vec2{})) {
                // A drag takes the pointer from the pressed object: no click follows.
                if (p.pointerPress.Get() != drag) {
                    ExecuteOn<IPointerUpHandler>(p.pointerPress.Live(),
                                                 [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
                    p.eligibleForClick = false;
                    p.pointerPress.Reset();
                    p.rawPointerPress.Reset();
                }
                // Resolved again, because the begin-drag or up handlers just called may have
                // destroyed the object.
                ExecuteOn<IDragHandler>(p.pointerDrag.Live(), [&](IDragHandler& h) { h.OnDrag(p); });
            }
        }
    }

    if (releasedNow && p.pressed) {
        GameObject* press = p.pointerPress.Live();
        ExecuteOn<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
        // The click needs the nearest click handler under the release to be the pressed object
        // itself. A child that handled the down therefore keeps its parent's click handler from
        // firing.
        GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(over);
        if (press && press == clickHandler && p.eligibleForClick)
            ExecuteOn<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(p); });
        // End of drag comes after up and click, while `dragging` is still set for their handlers
        // to read.
        if (p.dragging) ExecuteOn<IEndDragHandler>(p.pointerDrag.Live(), [&](IEndDragHandler& h) { h.OnEndDrag(p); });
        p.pressed = false;
        p.dragging = false;
        p.eligibleForClick = false;
        p.pointerPress.Reset();
        p.rawPointerPress.Reset();
        p.pointerDrag.Reset();
        // A lifted finger is over nothing, so everything it hovered gets its exit now; the mouse
        // keeps its hover.
        if (isTouch) UpdateHover(p, nullptr);
    }
}

}  // namespace engine
