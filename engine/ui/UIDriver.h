#pragma once
// Clicking interface elements by object path, for the headless driver and tests:
// finds the element, checks it can be clicked the way a player could (active,
// interactable, and the topmost thing under its centre), then presses and releases
// on its centre through engine::Input.
#include <string>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

class UIDriver {
public:
    // Checks `path` ("Canvas/Panel/PlayBtn", as GameObject::Find takes it, also matching
    // inactive objects so that the error can say so) and returns the screen point to
    // press, or false with `error` naming the path and what is wrong.
    static bool ClickTarget(const std::string& path, Vec2& screen, std::string& error);
    // Feeds a press at the element's centre into engine::Input for the next frame
    // (the event system reads it at the start of that frame), then a release.
    static bool PressUIPath(const std::string& path, std::string& error);
    static void ReleasePointer();
};

// Press and release on the element at `path`, running the two frames it takes with the
// engine's fixed headless frame time (`dt`): press in one frame, release in the next.
// False with a message naming the path and the problem (missing, inactive, not
// interactable, covered by another element, outside the screen).
bool ClickUIPath(const std::string& path, std::string& error, float dt = 1.0f / 60.0f);

}  // namespace engine
