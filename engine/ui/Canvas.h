#pragma once
// The root of an interface: everything under it with a Graphic is drawn after the
// world, canvas by canvas in ascending sortingOrder (ties: hierarchy order), each in
// hierarchy order (later siblings on top).
//
// Screen-space canvases (overlay and camera) live in "interface world space": screen
// pixels with the origin at the bottom-left and y up, so the root canvas sits at the
// screen centre with scale = ScaleFactor() and its rectangle covers the screen in
// reference units. Screen points (engine::Input, Camera::WorldToScreenPoint) are y-down;
// convert with ScreenToUIWorld / UIWorldToScreen. World-space canvases are placed in
// world units like any object and seen through the main camera.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"

namespace engine {

class Camera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas final : public Component {
public:
    ~Canvas() override;

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // Order among canvases; higher draws on top and is hit first.
    int sortingOrder = 0;
    // A nested canvas normally draws as part of its parent; with overrideSorting it is
    // sorted on its own by sortingOrder.
    bool overrideSorting = false;
    // Screen-space canvases draw as an overlay in both modes; the camera is kept for
    // code that asks which camera sees the interface.
    Ref<Camera> worldCamera;
    float planeDistance = 100;
    // Whether presses can hit this canvas's graphics.
    bool raycastEnabled = true;

    RenderMode GetRenderMode() const { return renderMode; }
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int v) { sortingOrder = v; }
    Camera* WorldCamera() const { return worldCamera.Get(); }
    void SetWorldCamera(Camera* c) { worldCamera = c; }

    // Reference units to screen pixels; set by a CanvasScaler, else 1.
    float ScaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float s) { scaleFactor_ = s > 1e-4f ? s : 1e-4f; }

    bool IsRootCanvas() const;
    // This canvas, or the one it draws with (the nearest ancestor that is a root or
    // overrides sorting).
    Canvas* SortingCanvas();
    Canvas* RootCanvas();
    bool IsScreenSpace() const { return renderMode != RenderMode::WorldSpace; }
    RectTransform* Rect() const;

    // Screen pixels (y down) to interface world space and back; world-space canvases
    // use the main camera.
    Vec2 ScreenToCanvasWorld(Vec2 screen) const;
    Vec2 CanvasWorldToScreen(Vec2 world) const;
    static Vec3 ScreenToUIWorld(Vec3 screen);
    static Vec3 UIWorldToScreen(Vec3 uiWorld);

    // Drives root canvas rectangles and runs layout now (also done every frame before
    // pointer events and before drawing).
    static void ForceUpdateCanvases();

    void OnEnable() override;
    void OnDisable() override;

private:
    float scaleFactor_ = 1;
};

}  // namespace engine
