#pragma once
// DrawList quads that are upright rectangles on screen: the software renderer draws
// them as copies, and an opaque one hides what lies under it (HiddenDraws). Both use
// the same pixels, those whose centres the rectangle covers, so a copy's edges fall
// where a rasteriser would put them and two slices that share an edge share it to the
// pixel.
#include <cmath>
#include <cstdint>

#include "engine/render/DrawList.h"

namespace engine {

// The first pixel whose centre lies at or right of (below) the edge `x`.
inline int SnapEdge(float x) { return int(std::ceil(x - 0.5f)); }

struct AxisQuad {
    ClipRect pixels;  // the pixels whose centres it covers
    float left = 0, top = 0, right = 0, bottom = 0;
    float u0 = 0, v0 = 0;   // uv at the left and top edges
    float u1 = 0, v1 = 0;   // uv at the right and bottom edges (u0 > u1: mirrored)
    bool oneColor = false;  // all four corners the same colour
};

// Corners in DrawList's order (any winding). False when they are not an upright
// rectangle whose uv runs along its sides.
bool MatchAxisQuad(const DrawVertex* corners, AxisQuad* out);

// Whether the command's indices are runs of DrawList quads (corners 0-1-2-3,
// triangles 0-1-2 and 0-2-3), so quad q is vertices 4q to 4q+3.
bool IsQuadRun(const int* idx, uint32_t vertexCount, uint32_t indexCount);

// The pixels the vertices can touch: their bounding box rounded outwards.
ClipRect OuterPixels(const DrawVertex* v, uint32_t count);

}  // namespace engine
