#pragma once
// Turns engine::Input into pointer events on the interface, at the start of every
// frame (PreUpdate), before any Update reads the same input. The mouse's buttons and
// every touch are separate pointers. A press goes to the topmost raycast target under
// it (canvas sorting order, then hierarchy order), bubbling up to the nearest handler;
// moving past the drag threshold starts a drag (and cancels the click); releasing
// sends up, then click when it ends on the pressed object.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class GameObject;
class UISystem;

class EventSystem : public EngineSystem {
public:
    static EventSystem& Get();
    static EventSystem* Find();

    int Order() const override { return -90; }
    void PreUpdate() override;

    // Screen pixels a press must move before it becomes a drag.
    float pixelDragThreshold = 10;
    // False: no pointer events at all (the driver's fade blocker, tests).
    bool sendPointerEvents = true;

    // Whether the mouse, or the touch with that finger id, is over a raycast target of
    // the interface this frame.
    static bool IsPointerOverUI();
    static bool IsPointerOverUI(int pointerId);
    // The topmost interface object under a screen point that catches presses; null
    // when none (evaluated now).
    static GameObject* RaycastTop(Vec2 screen);

    // The tracked state of a pointer; null when unknown.
    const PointerEventData* Pointer(int pointerId) const;
    // Object that handles interface `T` for `go`: itself or its nearest parent.
    template <class T>
    static GameObject* GetEventHandler(GameObject* go);

    void OnDestroyed(Object& object) override;

private:
    void Process(PointerEventData& p, bool pressedNow, bool releasedNow, Vec2 position, bool isTouch);
    void UpdateHover(PointerEventData& p, GameObject* over);
    // The engine's interface system, found once: systems stay until the engine goes.
    UISystem* Ui();
    static GameObject* RaycastTop(UISystem& ui, Vec2 screen);
    UISystem* ui_ = nullptr;
    std::map<int, PointerEventData> pointers_;
    std::vector<int> seen_;
    std::map<int, std::vector<Ref<GameObject>>> hovered_;
};

namespace detail {
bool HasLiveHandler(GameObject& go, bool (*test)(Component&));
}

template <class T>
GameObject* EventSystem::GetEventHandler(GameObject* go) {
    for (GameObject* g = go; g;) {
        if (detail::HasLiveHandler(*g, [](Component& c) { return dynamic_cast<T*>(&c) != nullptr; })) return g;
        Transform* p = g->transform().Parent();
        g = p ? &p->gameObject() : nullptr;
    }
    return nullptr;
}

}  // namespace engine
