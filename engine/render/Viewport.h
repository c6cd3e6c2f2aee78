#pragma once
// The target a pass draws into, and how the main camera maps world units onto it.
// Screen-space passes (the interface) use width/height; world passes use the mapping.
#include "engine/core/Math.h"

namespace engine {

struct Viewport {
    int width = 0, height = 0;  // render-target pixels
    float dpiScale = 1;         // target pixels per window point
    // World view of the camera being drawn: the world point at the centre of the
    // target and the pixels one world unit covers (height / (2 x orthographic size)).
    Vec2 worldCenter;
    float pixelsPerUnit = 100;

    Vec2 WorldToPixel(Vec2 w) const {
        return {(w.x - worldCenter.x) * pixelsPerUnit + float(width) * 0.5f,
                float(height) * 0.5f - (w.y - worldCenter.y) * pixelsPerUnit};
    }
    Vec2 WorldToPixel(Vec3 w) const { return WorldToPixel(w.XY()); }
    Vec2 PixelToWorld(Vec2 p) const {
        return {(p.x - float(width) * 0.5f) / pixelsPerUnit + worldCenter.x,
                (float(height) * 0.5f - p.y) / pixelsPerUnit + worldCenter.y};
    }
};

}  // namespace engine
