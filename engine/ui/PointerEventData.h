#pragma once
// One pointer (the mouse's buttons or a finger) as the event system tracks it from
// press to release; handed to every pointer handler.
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

struct PointerEventData {
    // Mouse buttons are -1 (left), -2 (right), -3 (middle); touches use their finger id.
    int pointerId = -1;
    PointerButton button = PointerButton::Left;
    Vec2 position;       // screen pixels, y down
    Vec2 delta;          // since the previous frame
    Vec2 pressPosition;  // where the press began
    Vec2 scrollDelta;    // wheel notches this frame (IScrollHandler)
    double clickTime = 0;
    int clickCount = 0;
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;
    // What the pointer is over now (the topmost raycast target), and the objects the
    // press, the drag and the hover went to.
    Ref<GameObject> pointerCurrentRaycast;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerPress;
    Ref<GameObject> pointerDrag;
    Ref<GameObject> pointerEnter;
    bool pressed = false;  // held down
};

}  // namespace engine
