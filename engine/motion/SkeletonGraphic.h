#pragma once
// A skeleton drawn by the interface, inside a canvas, in the graphics' order (menus
// show the dog too). The same runtime as SkeletonAnimation (SkeletonPlayer); the skeleton's
// origin sits at the rectangle's pivot and one skeleton unit spans `unitsPerSkeletonUnit`
// reference pixels (100, the interface's usual sprite density).
#include <string>

#include "engine/motion/SkeletonPlayer.h"
#include "engine/ui/Graphic.h"

namespace engine {

class SkeletonGraphic : public Graphic, public SkeletonPlayer {
public:
    float unitsPerSkeletonUnit = 100;

    SkeletonGraphic() : SkeletonPlayer("SkeletonGraphic") {}

    void PopulateMesh(UIMesh& mesh) const override;
    // Presses go through: a skeleton is a picture, not a control.
    bool HitTest(Vec2 /*local*/) const override { return false; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    const std::string& OwnerName() const override;
};

}  // namespace engine
