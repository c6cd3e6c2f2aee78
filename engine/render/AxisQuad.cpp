#include "engine/render/AxisQuad.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {
// Corners computed through a transform without rotation can differ in the last bits.
constexpr float kOnEdge = 1e-3f;
bool Near(float a, float b) { return std::fabs(a - b) < kOnEdge; }
bool SameColor(const DrawVertex& a, const DrawVertex& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
}  // namespace

bool MatchAxisQuad(const DrawVertex* c, AxisQuad* out) {
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    // Each corner on a vertical and a horizontal side, one corner in each place.
    const DrawVertex* at[4] = {};  // top-left, top-right, bottom-left, bottom-right
    bool oneColor = true;
    for (int i = 0; i < 4; ++i) {
        const bool left = Near(c[i].x, x0), right = Near(c[i].x, x1);
        const bool top = Near(c[i].y, y0), bottom = Near(c[i].y, y1);
        if (left == right || top == bottom) return false;  // turned, or no area
        const int place = (right ? 1 : 0) | (bottom ? 2 : 0);
        if (at[place]) return false;
        at[place] = &c[i];
        oneColor = oneColor && SameColor(c[i], c[0]);
    }
    // The texture runs along the sides: u changes only across, v only down.
    auto same = [](float a, float b) { return std::fabs(a - b) < 1e-6f; };
    if (!same(at[0]->u, at[2]->u) || !same(at[1]->u, at[3]->u) || !same(at[0]->v, at[1]->v) ||
        !same(at[2]->v, at[3]->v))
        return false;
    const float uLeft = at[0]->u, uRight = at[1]->u, vTop = at[0]->v, vBottom = at[2]->v;
    if (out) {
        out->left = x0;
        out->top = y0;
        out->right = x1;
        out->bottom = y1;
        const int l = SnapEdge(x0), t = SnapEdge(y0);
        out->pixels = {l, t, SnapEdge(x1) - l, SnapEdge(y1) - t};
        out->u0 = uLeft;
        out->u1 = uRight;
        out->v0 = vTop;
        out->v1 = vBottom;
        out->oneColor = oneColor;
    }
    return true;
}

bool IsQuadRun(const int* idx, uint32_t vertexCount, uint32_t indexCount) {
    if (vertexCount == 0 || vertexCount % 4 != 0 || indexCount != vertexCount / 4 * 6) return false;
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    for (uint32_t q = 0; q < vertexCount / 4; ++q)
        for (uint32_t k = 0; k < 6; ++k)
            if (idx[q * 6 + k] != int(q * 4) + kQuad[k]) return false;
    return true;
}

ClipRect OuterPixels(const DrawVertex* v, uint32_t count) {
    if (count == 0) return {};
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (uint32_t i = 0; i < count; ++i) {
        x0 = std::min(x0, v[i].x);
        x1 = std::max(x1, v[i].x);
        y0 = std::min(y0, v[i].y);
        y1 = std::max(y1, v[i].y);
    }
    // Far outside any target: no rectangle in ints; a huge one is safe (never hidden).
    constexpr float kFar = 1e8f;
    x0 = std::max(x0, -kFar);
    y0 = std::max(y0, -kFar);
    x1 = std::min(x1, kFar);
    y1 = std::min(y1, kFar);
    const int l = int(std::floor(x0)), t = int(std::floor(y0));
    return {l, t, int(std::ceil(x1)) - l, int(std::ceil(y1)) - t};
}

}  // namespace engine
