/*
 * Keeps enabled canvases registered with the interface system, finds which canvas a nested one
 * belongs to or sorts with, and converts points between screen and canvas space. Hierarchy answers
 * are worked out by walking the parents on each call, so reparenting needs no bookkeeping.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

Canvas::~Canvas() {
    if (auto* s = UISystem::Find()) s->Unregister(*this);
}

void Canvas::OnEnable() { UISystem::Get().Register(*this); }

void Canvas::OnDisable() {
    if (auto* s = UISystem::Find()) s->Unregister(*this);
}

bool Canvas::IsRootCanvas() const {
    const Transform* p = transform().Parent();
    return !p || !p->gameObject().GetComponentInParent<Canvas>(true);
}

Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    // Walks to the top without stopping, so the last canvas found is the outermost.
    for (Transform* t = transform().Parent(); t; t = t->Parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) root = c;
    return root;
}

Canvas* Canvas::SortingCanvas() {
    for (Transform* t = &transform(); t; t = t->Parent()) {
        auto* c = t->gameObject().GetComponent<Canvas>();
        if (!c) continue;
        // With A > B > C, C gets A, or B if B overrides sorting.
        if (c->overrideSorting || c->IsRootCanvas()) return c;
    }
    return this;
}

RectTransform* Canvas::Rect() const { return ComponentCast<RectTransform>(&transform()); }

// On a 960-pixel-high screen y 100 becomes 860; the same flip turns it back.
Vec3 Canvas::ScreenToUIWorld(Vec3 s) { return {s.x, UISystem::ScreenSize().y - s.y, s.z}; }
Vec3 Canvas::UIWorldToScreen(Vec3 w) { return {w.x, UISystem::ScreenSize().y - w.y, w.z}; }

Vec2 Canvas::ScreenToCanvasWorld(Vec2 screen) const {
    // Without a main camera a world-space canvas converts like a screen-space one.
    if (IsScreenSpace() || !Camera::Main()) return ScreenToUIWorld(Vec3(screen, 0)).XY();
    return Camera::Main()->ScreenToWorldPoint(Vec3(screen, 0)).XY();
}

Vec2 Canvas::CanvasWorldToScreen(Vec2 world) const {
    if (IsScreenSpace() || !Camera::Main()) return UIWorldToScreen(Vec3(world, 0)).XY();
    return Camera::Main()->WorldToScreenPoint(Vec3(world, 0)).XY();
}

void Canvas::ForceUpdateCanvases() {
    if (auto* s = UISystem::Find()) s->UpdateCanvases();
}

}  // namespace engine
