#pragma once
// Where a built frame goes: a window, an off-screen picture, or nowhere. Each
// back-end clears to the frame's colour and draws the list's commands in order.
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

struct FrameStats {
    int drawCalls = 0;  // geometry calls of the last frame drawn whole (its list's commands)
    int triangles = 0;
    uint64_t frames = 0;  // frames drawn since creation
    uint64_t totalDrawCalls = 0;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual const char* Name() const = 0;
    // Output size in pixels.
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Clears, draws every command, and (for a window) shows the result.
    virtual void Draw(const DrawList& list, Color clear) = 0;
    // The last drawn frame as a PNG; false with `error` set where there is no picture.
    virtual bool SavePng(const std::string& path, std::string* error) = 0;
    // Off-screen targets follow the window size they stand in for.
    virtual void Resize(int width, int height) = 0;
    // The next frame is drawn whole: what was shown may be gone (a window exposed or
    // restored, a renderer's targets lost). Back-ends that redraw only what changed
    // override it.
    virtual void Invalidate() {}
    const FrameStats& Stats() const { return stats_; }

protected:
    void Count(const DrawList& list) {
        stats_.drawCalls = 0;
        for (const auto& c : list.Commands())
            if (c.indexCount > 0 && !(c.clipped && c.clip.Empty())) ++stats_.drawCalls;
        stats_.triangles = int(list.TriangleCount());
        ++stats_.frames;
        stats_.totalDrawCalls += uint64_t(stats_.drawCalls);
    }
    FrameStats stats_;
};

}  // namespace engine
