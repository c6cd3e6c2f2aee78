#pragma once
// An orthographic 2D camera. Screen points are in target pixels, origin top-left,
// y down (as engine::Input reports them); viewport points are 0..1 with (0, 0) at
// the bottom-left; world points are in units with y up. z passes through unchanged.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Viewport.h"

namespace engine {

class Camera : public Component {
public:
    ~Camera() override;

    // Half the view's height in world units.
    float orthographicSize = 5;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    // Higher depth wins the main-camera choice among untagged cameras.
    int depth = 0;

    float OrthographicSize() const { return orthographicSize; }
    void SetOrthographicSize(float s) { orthographicSize = s > 1e-4f ? s : 1e-4f; }
    Color BackgroundColor() const { return backgroundColor; }
    void SetBackgroundColor(Color c) { backgroundColor = c; }

    // The enabled camera tagged "MainCamera", else the enabled camera of highest
    // depth (first enabled on a tie); null when there is none.
    static Camera* Main();
    static const std::vector<Camera*>& AllCameras();

    // Target size used for conversions: the screen's unless set (off-screen views).
    int PixelWidth() const;
    int PixelHeight() const;
    void SetTargetSize(int width, int height) {
        targetW_ = width;
        targetH_ = height;
    }
    float Aspect() const { return float(PixelWidth()) / float(PixelHeight() > 0 ? PixelHeight() : 1); }

    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;
    Vec3 WorldToViewportPoint(Vec3 world) const { return ScreenToViewportPoint(WorldToScreenPoint(world)); }
    Vec3 ViewportToWorldPoint(Vec3 viewport) const { return ScreenToWorldPoint(ViewportToScreenPoint(viewport)); }

    // This camera's mapping onto a target of the given size.
    Viewport MakeViewport(int width, int height, float dpiScale = 1) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    int targetW_ = 0, targetH_ = 0;
};

}  // namespace engine
