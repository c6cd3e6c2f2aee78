/*
 * Turns a screen size into a scale factor without storing or applying it.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

namespace engine {

float CanvasScaler::ComputeScale(Vec2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    // Keeps zero and negative sizes out of the divisions and logarithms below.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    float sx = screen.x / referenceResolution.x;
    float sy = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(sx, sy);
        case ScreenMatchMode::Shrink:
            return std::max(sx, sy);
        case ScreenMatchMode::MatchWidthOrHeight:
        default: {
            // Blending in log space keeps 0.5 neutral between halving and doubling.
            float m = Clamp01(matchWidthOrHeight);
            // On 1080x960 against 540x960, sx is 2 and sy 1; m 0.5 gives about 1.41.
            return std::exp2(Lerp(std::log2(sx), std::log2(sy), m));
        }
    }
}

}  // namespace engine
