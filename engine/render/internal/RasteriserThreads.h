#pragma once
// How many threads Mesa's llvmpipe rasterises on. By default it starts one a core, and
// waking them all for the small part of a window a still screen redraws costs more CPU
// than the drawing; a few keep a whole-window redraw well inside a frame. Mesa reads
// `LP_NUM_THREADS` once, as OpenGL is first made, before the game could ask what OpenGL
// is: so the count is set only where an earlier launch found OpenGL rasterising on the
// CPU (RendererProbeCache), and never over a value the player set. The environment is
// changed on the thread making the renderer, which for a window comes before the game
// starts threads of its own that could read it.
#include <optional>
#include <string>

namespace engine {

class RasteriserThreads {
public:
    // Enough for a whole 540x960 redraw in well under a 60 Hz frame on llvmpipe, few
    // enough that a still screen's small redraw does not wake a thread a core.
    static constexpr int kCount = 4;

    // Sets the count for the OpenGL renderer about to be made when `cpuRasteriser` (the
    // remembered answer: true, rasterised on the CPU) and the player set none.
    explicit RasteriserThreads(std::optional<bool> cpuRasteriser);
    // Takes the variable away again once the renderer is made (Mesa has read it): the
    // programs the game starts later see the player's own environment.
    ~RasteriserThreads();
    RasteriserThreads(const RasteriserThreads&) = delete;
    RasteriserThreads& operator=(const RasteriserThreads&) = delete;

    // For the renderer's choice line: " (LP_NUM_THREADS=4: OpenGL rasterises on the CPU
    // here, remembered)" when set, else empty.
    std::string Note() const;

private:
    bool set_ = false;
};

}  // namespace engine
