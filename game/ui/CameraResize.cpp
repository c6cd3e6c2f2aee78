/*
 * Awake records the camera's authored size, and Fit derives the camera size, the half extents and
 * the border boxes from it. LateUpdate compares the window with the size last fitted and calls Fit
 * again only when they differ.
 */
#include "game/ui/CameraResize.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace game {

void CameraResize::Awake() {
    RegisterOrRemove();
    // An instance that is not the registered one stops here, before it touches the camera.
    if (Existing() != this) return;
    // Must be read before the first Fit, which overwrites the camera's size; later fits start from
    // this value, so repeated resizes don't add up.
    if (engine::Camera* cam = engine::Camera::Main()) authoredSize_ = cam->OrthographicSize();
    Fit();
}

float CameraResize::FittedSize(float authoredSize, float aspect) {
    // At aspect 0.45 the divisor is 0.8, so an authored 5 becomes 6.25. The visible width stays
    // 5.625 units, as it is with 5 at the design aspect.
    if (aspect < kDesignAspect && aspect > 0) return authoredSize / (aspect / kDesignAspect);
    return authoredSize;
}

void CameraResize::Start() { Fit(); }

void CameraResize::LateUpdate() {
    if (engine::Screen::Width() != fittedWidth_ || engine::Screen::Height() != fittedHeight_) Fit();
}

void CameraResize::Fit() {
    engine::Camera* cam = engine::Camera::Main();
    if (!cam || authoredSize_ <= 0) return;
    fittedWidth_ = engine::Screen::Width();
    fittedHeight_ = engine::Screen::Height();
    // A window of zero height counts as the design aspect, which leaves the authored size as it
    // is.
    const float aspect =
        fittedHeight_ > 0 ? static_cast<float>(fittedWidth_) / static_cast<float>(fittedHeight_) : kDesignAspect;
    cam->SetOrthographicSize(FittedSize(authoredSize_, aspect));
    // The view as it now is: the borders sit on its edges, never inside the level.
    engine::Vec3 corner = cam->ScreenToWorldPoint({0, 0, 0});
    const engine::Vec3 centre = cam->transform().Position();
    width = std::fabs(corner.x - centre.x);
    height = std::fabs(corner.y - centre.y);
    UpdateCameraBorder();
}

// Each box is centred half a unit beyond its edge: with `width` 3 the left one sits at -3.5, so a
// box one unit thick has its inner face at -3. Unassigned boxes are skipped.
void CameraResize::UpdateCameraBorder() {
    if (auto* b = boxLeft.Get()) {
        b->SetPosition({-0.5f - width, 0, 0});
        b->SetLocalScale({1, 2 * height, 0});
    }
    if (auto* b = boxRight.Get()) {
        b->SetPosition({width + 0.5f, 0, 0});
        b->SetLocalScale({1, 2 * height, 0});
    }
    if (auto* b = boxTop.Get()) {
        b->SetPosition({0, height + 0.5f, 0});
        b->SetLocalScale({2 * width, 1, 0});
    }
    if (auto* b = boxBottom.Get()) {
        b->SetPosition({0, -0.5f - height, 0});
        b->SetLocalScale({2 * width, 1, 0});
    }
}

void CameraResize::RegisterType() {
    using engine::TypeRegistry;
    TypeRegistry::Register<CameraResize>("CameraResize")
        .Base<engine::Component>()
        .Field<bool>("canDestroyOnLoad", &CameraResize::canDestroyOnLoad)
        .Field("boxLeft", &CameraResize::boxLeft)
        .Field("boxRight", &CameraResize::boxRight)
        .Field("boxTop", &CameraResize::boxTop)
        .Field("boxBottom", &CameraResize::boxBottom)
        .Field("width", &CameraResize::width)
        .Field("height", &CameraResize::height)
        .Method("UpdateCameraBorder", &CameraResize::UpdateCameraBorder);
}

}  // namespace game
