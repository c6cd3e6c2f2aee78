#pragma once
// Pointer, touch and key state for the current frame. Screen positions are in window
// pixels with the origin at the top-left corner. The window (or the headless driver)
// feeds it; game code only reads.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // Primary button (0) of the mouse, or the first touch.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool GetMouseButton(int button);
    static Vec2 MousePosition();
    // Wheel turned this frame, in notches: y > 0 away from the user (up), x > 0 to the right.
    static Vec2 MouseScrollDelta();
    static int TouchCount();
    static Touch GetTouch(int index);
    // Escape, or the back button of a phone.
    static bool BackRequested();
    static bool KeyDown(int key);

    // Feeding, for the window and the driver.
    struct State {
        bool down[3] = {};
        bool up[3] = {};
        bool held[3] = {};
        Vec2 position;
        Vec2 scroll;
        std::vector<Touch> touches;
        bool back = false;
        std::vector<int> keysDown;
    };
    static void BeginFrame();  // clears this frame's presses and releases
    static void PointerDown(Vec2 screen, int button = 0);
    static void PointerMove(Vec2 screen);
    static void PointerUp(Vec2 screen, int button = 0);
    static void Scroll(Vec2 notches);
    static void TouchEvent(const Touch& t);
    static void Back();
    static void Key(int key);
    static State& Raw();
};

}  // namespace engine
