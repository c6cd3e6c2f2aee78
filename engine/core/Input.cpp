/*
 * Holds one shared input state that the feeding calls write and the getters read. BeginFrame
 * clears the parts that last one frame, so it has to run before the new frame's events are fed;
 * held buttons and the pointer position carry over. Presses and releases have flags apart from the
 * held one, so a click that starts and ends within a frame still shows as both.
 */
#include "engine/core/Input.h"

#include <algorithm>

#include "engine/core/ProcessState.h"

namespace engine {

Input::State& Input::Raw() {
    // Built on first use, so code that runs during static initialization can already reach it.
    static State state;
    return state;
}

// Guards the three-element button arrays against other indexes.
static bool ValidButton(int b) { return b >= 0 && b < 3; }

bool Input::GetMouseButtonDown(int button) { return ValidButton(button) && Raw().down[button]; }
bool Input::GetMouseButtonUp(int button) { return ValidButton(button) && Raw().up[button]; }
bool Input::GetMouseButton(int button) { return ValidButton(button) && Raw().held[button]; }
Vec2 Input::MousePosition() { return Raw().position; }
int Input::TouchCount() { return static_cast<int>(Raw().touches.size()); }
Touch Input::GetTouch(int index) {
    auto& t = Raw().touches;
    // A bad index gives a default Touch, whose phase is Began, so compare with TouchCount first.
    if (index < 0 || index >= static_cast<int>(t.size())) return {};
    return t[static_cast<size_t>(index)];
}
bool Input::BackRequested() { return Raw().back; }
bool Input::KeyDown(int key) {
    auto& k = Raw().keysDown;
    return std::find(k.begin(), k.end(), key) != k.end();
}

void Input::BeginFrame() {
    State& s = Raw();
    for (int i = 0; i < 3; ++i) s.down[i] = s.up[i] = false;
    s.back = false;
    s.scroll = {};
    s.keysDown.clear();
    // Ended touches are reported for one frame; the rest become stationary.
    auto& t = s.touches;
    // Must come before the loop below, which would turn ended touches into stationary ones that
    // never leave.
    t.erase(
        std::remove_if(t.begin(), t.end(),
                       [](const Touch& x) { return x.phase == TouchPhase::Ended || x.phase == TouchPhase::Canceled; }),
        t.end());
    for (auto& x : t) {
        x.phase = TouchPhase::Stationary;
        x.deltaPosition = {};
    }
}

void Input::PointerDown(Vec2 screen, int button) {
    if (!ValidButton(button)) return;
    State& s = Raw();
    s.position = screen;
    s.down[button] = true;
    s.held[button] = true;
}

void Input::PointerMove(Vec2 screen) { Raw().position = screen; }

// Adds up within a frame: two events of one notch give 2.
void Input::Scroll(Vec2 notches) { Raw().scroll = Raw().scroll + notches; }

Vec2 Input::MouseScrollDelta() { return Raw().scroll; }

void Input::PointerUp(Vec2 screen, int button) {
    if (!ValidButton(button)) return;
    State& s = Raw();
    s.position = screen;
    s.up[button] = true;
    s.held[button] = false;
}

void Input::TouchEvent(const Touch& t) {
    auto& list = Raw().touches;
    for (auto& x : list) {
        if (x.fingerId == t.fingerId) {
            // Worked out before the old position is overwritten on the next line.
            x.deltaPosition = t.position - x.position;
            x.position = t.position;
            // A touch that began this frame stays "began" through its first move.
            if (!(x.phase == TouchPhase::Began && t.phase == TouchPhase::Moved)) x.phase = t.phase;
            return;
        }
    }
    // A finger not yet in the list is added just as it was reported.
    list.push_back(t);
}

void Input::Back() { Raw().back = true; }
void Input::Key(int key) { Raw().keysDown.push_back(key); }

}  // namespace engine

namespace {
// Hands ProcessState a function that puts the whole state back to its defaults, held buttons and
// touches included.
[[maybe_unused]] const bool kInputOwned = engine::ProcessState::Own("input", [] { engine::Input::Raw() = {}; });
}  // namespace
