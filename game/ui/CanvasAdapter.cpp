/*
 * Start looks up the scaler and canvas on its own object, and Fit then sets the scaler's match
 * from the window's aspect. `width` and `height` hold the window size last fitted, which
 * LateUpdate compares with the current one.
 */
#include "game/ui/CanvasAdapter.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

namespace game {

void CanvasAdapter::Start() {
    canvasScaler = gameObject().GetComponent<engine::CanvasScaler>();
    canvas = gameObject().GetComponent<engine::Canvas>();
    if (engine::Canvas* c = canvas.Get()) c->worldCamera = engine::Camera::Main();
    Fit();
}

void CanvasAdapter::LateUpdate() {
    if (static_cast<float>(engine::Screen::Width()) != width || static_cast<float>(engine::Screen::Height()) != height)
        Fit();
}

void CanvasAdapter::Fit() {
    height = static_cast<float>(engine::Screen::Height());
    width = static_cast<float>(engine::Screen::Width());
    // A 1080 by 1920 window is exactly 0.5625, not above it, so it gets 0; 1920 by 1080 gets 1.
    // Zero height also gives 0, without dividing.
    if (engine::CanvasScaler* s = canvasScaler.Get())
        s->matchWidthOrHeight = (height > 0 && width / height > 0.5625f) ? 1.0f : 0.0f;
}

void CanvasAdapter::RegisterType() {
    using engine::TypeRegistry;
    TypeRegistry::Register<CanvasAdapter>("CanvasAdapter")
        .Base<engine::Component>()
        .Field("canvasScaler", &CanvasAdapter::canvasScaler)
        .Field("canvas", &CanvasAdapter::canvas)
        .Field("scaler", &CanvasAdapter::scaler)
        .Field("width", &CanvasAdapter::width)
        .Field("height", &CanvasAdapter::height);
}

}  // namespace game
