/*
 * Holds one environment variable for this object's lifetime when the caller reports a CPU
 * rasteriser; a value already present is left alone.
 */
#include "engine/render/internal/RasteriserThreads.h"

#include <cstdlib>

namespace engine {
namespace {
constexpr const char kVariable[] = "LP_NUM_THREADS";
}  // namespace

RasteriserThreads::RasteriserThreads(std::optional<bool> cpuRasteriser) {
    if (!cpuRasteriser || !*cpuRasteriser || std::getenv(kVariable)) return;
    set_ = setenv(kVariable, std::to_string(kCount).c_str(), 0) == 0;
}

RasteriserThreads::~RasteriserThreads() {
    // Removes the variable only if this object set it, so a user's own value survives.
    if (set_) unsetenv(kVariable);
}

std::string RasteriserThreads::Note() const {
    if (!set_) return {};
    return std::string(" (") + kVariable + "=" + std::to_string(kCount) +
           ": OpenGL rasterises on the CPU here, remembered)";
}

}  // namespace engine
