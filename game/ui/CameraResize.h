#pragma once
// Fits the camera to narrow screens (keeps the 9:16 width in view) and puts four
// border boxes just outside the view.
#include "engine/core/Object.h"
#include "game/core/Singleton.h"

namespace game {

class CameraResize : public Singleton<CameraResize> {
public:
    static void RegisterType();
    static constexpr float kDesignAspect = 0.5625f;

    engine::Ref<engine::Transform> boxLeft;
    engine::Ref<engine::Transform> boxRight;
    engine::Ref<engine::Transform> boxTop;
    engine::Ref<engine::Transform> boxBottom;
    // Half the width and height of the view at the authored size, measured on creation.
    float width = 0;
    float height = 0;

    void Awake() override;
    void Start() override;
    void UpdateCameraBorder();

    // The orthographic size for a screen of `aspect` (width / height).
    static float FittedSize(float authoredSize, float aspect);
};

}  // namespace game
