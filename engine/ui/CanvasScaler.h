#pragma once
// Sets its canvas's scale factor from the screen size: constant pixels, or scaled so a
// reference resolution fits, matching the width, the height or a blend of both.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

class CanvasScaler : public Component {
public:
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{540, 960};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    // 0 matches the width, 1 the height; in between blends them logarithmically.
    float matchWidthOrHeight = 0;
    // Used by ConstantPixelSize.
    float scaleFactor = 1;
    float referencePixelsPerUnit = 100;

    float MatchWidthOrHeight() const { return matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float v) { matchWidthOrHeight = Clamp01(v); }

    // The scale this scaler gives a screen of that size.
    float ComputeScale(Vec2 screen) const;
};

}  // namespace engine
