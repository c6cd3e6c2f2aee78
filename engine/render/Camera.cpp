/*
 * Keeps the list of enabled cameras, picks the main one and converts points between world, screen
 * and viewport coordinates. A camera joins the shared list in OnEnable and leaves it in OnDisable,
 * or in its destructor at the latest, so the list holds no dangling pointers. World conversions
 * build a Viewport afresh each time and so follow the current position and size.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> list;
    return list;
}
}  // namespace

Camera::~Camera() {
    auto& l = Cameras();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

void Camera::OnEnable() {
    auto& l = Cameras();
    // Enabling twice must not list a camera twice.
    if (std::find(l.begin(), l.end(), this) == l.end()) l.push_back(this);
    RenderSystem::Get();
}

void Camera::OnDisable() {
    auto& l = Cameras();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

const std::vector<Camera*>& Camera::AllCameras() { return Cameras(); }

Camera* Camera::Main() {
    Camera* best = nullptr;
    for (Camera* c : Cameras()) {
        if (!c->IsActiveAndEnabled() || c->IsDestroying()) continue;
        if (c->gameObject().CompareTag("MainCamera")) return c;
        // Used only when no usable camera has the tag; on equal depth the one earlier in the list
        // stays.
        if (!best || c->depth > best->depth) best = c;
    }
    return best;
}

int Camera::PixelWidth() const { return targetW_ > 0 ? targetW_ : Screen::Width(); }
int Camera::PixelHeight() const { return targetH_ > 0 ? targetH_ : Screen::Height(); }

Viewport Camera::MakeViewport(int width, int height, float dpiScale) const {
    Viewport v;
    v.width = width;
    v.height = height;
    v.dpiScale = dpiScale;
    v.worldCenter = transform().Position().XY();
    // orthographicSize is half the visible height: 1080 pixels at size 5 give 108 pixels per unit.
    // The lower bound prevents a division by zero.
    v.pixelsPerUnit = float(height) / (2.0f * std::max(orthographicSize, 1e-4f));
    return v;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Viewport v = MakeViewport(PixelWidth(), PixelHeight());
    Vec2 w = v.PixelToWorld({screen.x, screen.y});
    return {w.x, w.y, screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Viewport v = MakeViewport(PixelWidth(), PixelHeight());
    Vec2 p = v.WorldToPixel(world.XY());
    return {p.x, p.y, world.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 s) const {
    float w = float(PixelWidth()), h = float(PixelHeight());
    // Viewport y grows upwards: in a 600-pixel height, screen y 150 becomes 0.75.
    return {s.x / w, 1.0f - s.y / h, s.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 v) const {
    float w = float(PixelWidth()), h = float(PixelHeight());
    return {v.x * w, (1.0f - v.y) * h, v.z};
}

}  // namespace engine
