/*
 * Keeps one process-wide size, scale and full-screen flag behind static accessors, and registers a
 * reset with ProcessState under the name "screen".
 */
#include "engine/render/Screen.h"

#include "engine/core/ProcessState.h"

namespace engine {
namespace {
struct ScreenState {
    int width = 540, height = 960;
    float dpi = 1;
    bool full = false;
};
ScreenState& S() {
    // Built on first use, so a call from another file's static initialiser finds it ready.
    static ScreenState s;
    return s;
}
}  // namespace

int Screen::Width() { return S().width; }
int Screen::Height() { return S().height; }
float Screen::DpiScale() { return S().dpi; }
bool Screen::FullScreen() { return S().full; }
void Screen::SetSize(int width, int height, float dpiScale) {
    // Zero or negative values become 1, so readers can divide by them.
    S().width = width > 0 ? width : 1;
    S().height = height > 0 ? height : 1;
    S().dpi = dpiScale > 0 ? dpiScale : 1;
}
void Screen::SetFullScreenFlag(bool on) { S().full = on; }
void Screen::Reset() { S() = ScreenState{}; }
}  // namespace engine

namespace {
[[maybe_unused]] const bool kScreenOwned = engine::ProcessState::Own("screen", [] { engine::Screen::Reset(); });
}  // namespace
