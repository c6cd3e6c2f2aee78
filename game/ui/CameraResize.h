#pragma once
// Fits the camera to the window so the 9:16 play area is always seen whole and centred
// (narrow windows see more above and below, wide ones more at the sides), and puts four
// border boxes just outside the view; the scene gives them colliders on the wall layer,
// so the nose cannot leave the window. Follows every change of window size.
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
    // Half the width and height of the camera's view in world units, after the fit.
    float width = 0;
    float height = 0;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void UpdateCameraBorder();

    // The orthographic size for a screen of `aspect` (width / height).
    static float FittedSize(float authoredSize, float aspect);

private:
    void Fit();
    float authoredSize_ = 0;
    int fittedWidth_ = 0, fittedHeight_ = 0;
};

}  // namespace game
