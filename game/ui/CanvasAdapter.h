#pragma once
// Picks the canvas scaler's match for the screen: height on screens wider than 9:16,
// width on narrower ones, again whenever the window changes size; and gives the canvas
// the main camera.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Canvas;
class CanvasScaler;
}  // namespace engine

namespace game {

class CanvasAdapter : public engine::Component {
public:
    static void RegisterType();
    engine::Ref<engine::CanvasScaler> canvasScaler;
    engine::Ref<engine::Canvas> canvas;
    float scaler = 0;
    float width = 0;
    float height = 0;

    void Start() override;
    void LateUpdate() override;

private:
    void Fit();
};

}  // namespace game
