#pragma once
// The size of the render target in pixels: the window's drawable size, or the
// off-screen target's. Cameras and canvases read it; the window sets it.
#include "engine/core/Math.h"

namespace engine {

class Screen {
public:
    static int Width();
    static int Height();
    // Target pixels per window point (2 on a high-density display).
    static float DpiScale();
    static bool FullScreen();

    // For the window and off-screen renderers.
    static void SetSize(int width, int height, float dpiScale = 1);
    static void SetFullScreenFlag(bool on);
    // Back to the default portrait 540 x 960.
    static void Reset();
};

}  // namespace engine
