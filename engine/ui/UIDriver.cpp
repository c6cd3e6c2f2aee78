/*
 * Turns an object path into a screen point that a press would really reach, then feeds the press
 * and release to Input. ClickTarget runs its checks from the cheapest fact to the final raycast
 * and stops at the first failure, writing the reason to the error text. PressUIPath sends input
 * only after those checks pass, and ClickUIPath adds the engine steps that let the press and the
 * release fall in separate frames.
 */
#include "engine/ui/UIDriver.h"

#include <sstream>

#include "engine/core/ComponentCast.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {
// Like GameObject::Find with a path, but also through inactive objects.
GameObject* FindAny(const std::string& path) {
    // Splits at the first slash: "Canvas/Panel/PlayBtn" becomes the root name "Canvas" and the
    // rest "Panel/PlayBtn".
    std::string first = path.substr(0, path.find('/'));
    std::string rest = path.find('/') == std::string::npos ? "" : path.substr(path.find('/') + 1);
    GameObject* found = nullptr;
    GameObject::ForEach([&](GameObject& go) {
        if (go.transform().Parent() || go.IsDestroying() || go.Name() != first) return true;
        if (rest.empty()) {
            found = &go;
            return false;
        }
        // A root with the right name but without the rest of the path does not end the search;
        // another root of the same name may hold it.
        if (Transform* t = go.transform().Find(rest)) {
            found = &t->gameObject();
            return false;
        }
        return true;
    });
    return found;
}

std::string InactivePart(GameObject& go) {
    // Climbs from the object itself, so the nearest switched-off ancestor is the one named in the
    // error.
    for (Transform* t = &go.transform(); t; t = t->Parent())
        if (!t->gameObject().ActiveSelf()) return t->Path();
    return go.transform().Path();
}
}  // namespace

bool UIDriver::ClickTarget(const std::string& path, Vec2& screen, std::string& error) {
    GameObject* go = FindAny(path);
    if (!go) {
        error = "click \"" + path + "\": no such object";
        return false;
    }
    if (!go->ActiveInHierarchy()) {
        std::string off = InactivePart(*go);
        error = "click \"" + path + "\": inactive" +
                (off != go->transform().Path() ? " (\"" + off + "\" is inactive)" : "");
        return false;
    }
    auto* rt = ComponentCast<RectTransform>(&go->transform());
    Canvas* canvas = go->GetComponentInParent<Canvas>();
    if (!rt || !canvas) {
        error = "click \"" + path + "\": not an interface element (no RectTransform under a Canvas)";
        return false;
    }
    // Brings canvas scale and layout up to date before any rectangle is read; otherwise the centre
    // could come from a place the element had before the last change.
    UISystem::Get().UpdateCanvases();
    if (auto* sel = go->GetComponent<Selectable>(); sel && !sel->IsInteractable()) {
        error = "click \"" + path + "\": not interactable";
        return false;
    }
    // Checked apart from the Selectable so that the error can say a group is the cause;
    // blocksRaycasts is also used below to explain an empty raycast.
    CanvasGroup::State groups = CanvasGroup::Combined(*go);
    if (!groups.interactable) {
        error = "click \"" + path + "\": not interactable (a canvas group above it)";
        return false;
    }
    Rect r = rt->GetRect();
    Vec2 centreWorld = rt->TransformPoint(Vec3(r.Center(), 0)).XY();
    screen = canvas->SortingCanvas()->CanvasWorldToScreen(centreWorld);
    Vec2 size = UISystem::ScreenSize();
    // Points exactly on the screen's edges are accepted.
    if (screen.x < 0 || screen.y < 0 || screen.x > size.x || screen.y > size.y) {
        std::ostringstream s;
        s << "click \"" << path << "\": its centre (" << screen.x << ", " << screen.y << ") is off the screen";
        error = s.str();
        return false;
    }
    GameObject* top = EventSystem::RaycastTop(screen);
    if (!top) {
        error = "click \"" + path + "\": nothing catches presses at its centre" +
                (groups.blocksRaycasts ? " (no raycast target)" : " (a canvas group above it lets presses through)");
        return false;
    }
    // Landing on the element, on a part of it, or on the element it is part of (a
    // caption that lets presses through to its button) is what a player would do.
    bool sameElement =
        top == go || top->transform().IsChildOf(go->transform()) || go->transform().IsChildOf(top->transform());
    if (!sameElement) {
        error = "click \"" + path + "\": covered by \"" + top->transform().Path() + "\"";
        return false;
    }
    return true;
}

bool UIDriver::PressUIPath(const std::string& path, std::string& error) {
    Vec2 screen;
    if (!ClickTarget(path, screen, error)) return false;
    // The pointer is moved to the target before the button goes down there.
    Input::PointerMove(screen);
    Input::PointerDown(screen, 0);
    return true;
}

void UIDriver::ReleasePointer() { Input::PointerUp(Input::MousePosition(), 0); }

bool ClickUIPath(const std::string& path, std::string& error, float dt) {
    // On failure no frame is run, so the engine has not advanced when false is returned.
    if (!UIDriver::PressUIPath(path, error)) return false;
    Engine& e = Engine::Current();
    e.Step(dt);
    Input::BeginFrame();
    // Released after the first step, so the second step is the one that sees the button come up.
    UIDriver::ReleasePointer();
    e.Step(dt);
    Input::BeginFrame();
    return true;
}

}  // namespace engine
