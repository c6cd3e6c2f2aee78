/*
 * Batches a frame's geometry into flat arrays of commands, vertices and indices. AddRect builds
 * the corners for AddQuad, which fills a span from AddTriangles, which in turn asks CommandFor
 * which command to grow. Geometry is appended only at the arrays' ends, so just the last command
 * can grow and each command's ranges stay contiguous. A command copies the clip on top of the
 * stack, so later pushes and pops don't affect it.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

namespace engine {

ClipRect ClipRect::Intersect(const ClipRect& o) const {
    int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    int x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    // Disjoint spans give a size of zero, not a negative one: x 0..10 against 20..30 has x0 = 20
    // and x1 = 10, so w = 0.
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void DrawList::Clear() {
    commands_.clear();
    vertices_.clear();
    indices_.clear();
    clips_.clear();
}

DrawCommand& DrawList::CommandFor(const Texture* texture, int vertexCount) {
    bool clipped = !clips_.empty();
    ClipRect clip = clipped ? clips_.back() : ClipRect{};
    // Joining an earlier command would draw this geometry before whatever was added since.
    if (!commands_.empty()) {
        DrawCommand& last = commands_.back();
        // Index values are ints relative to the command; keep them far from overflow.
        if (last.texture == texture && last.clipped == clipped && (!clipped || last.clip == clip) &&
            last.vertexCount + uint32_t(vertexCount) < (1u << 30))
            return last;
    }
    DrawCommand c;
    c.texture = texture;
    c.clipped = clipped;
    c.clip = clip;
    c.firstVertex = uint32_t(vertices_.size());
    c.firstIndex = uint32_t(indices_.size());
    commands_.push_back(c);
    return commands_.back();
}

DrawList::Span DrawList::AddTriangles(const Texture* texture, int vertexCount, int indexCount) {
    if (vertexCount <= 0 || indexCount <= 0) return {};
    DrawCommand& c = CommandFor(texture, vertexCount);
    // Taken before the count grows: a second quad in the same command gets base 4 and indices 4,
    // 5, 6, 4, 6, 7.
    int base = int(c.vertexCount);
    size_t v0 = vertices_.size(), i0 = indices_.size();
    vertices_.resize(v0 + size_t(vertexCount));
    indices_.resize(i0 + size_t(indexCount));
    c.vertexCount += uint32_t(vertexCount);
    c.indexCount += uint32_t(indexCount);
    return {vertices_.data() + v0, indices_.data() + i0, base};
}

void DrawList::AddQuad(const Texture* texture, const Vec2 corners[4], const Vec2 uv[4], Color color) {
    Span s = AddTriangles(texture, 4, 6);
    if (!s.vertices) return;
    DrawVertex proto;
    SetVertexColor(proto, color);
    for (int k = 0; k < 4; ++k) {
        DrawVertex& v = s.vertices[k];
        v = proto;
        v.x = corners[k].x;
        v.y = corners[k].y;
        v.u = uv[k].x;
        v.v = uv[k].y;
    }
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    for (int k = 0; k < 6; ++k) s.indices[k] = s.base + kQuad[k];
}

void DrawList::AddRect(const PixelRect& r, Color color, const Texture* texture) {
    AddRect(r, color, texture, PixelRect{0, 0, 1, 1});
}

void DrawList::AddRect(const PixelRect& r, Color color, const Texture* texture, const PixelRect& uv) {
    const Vec2 p[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
    const Vec2 t[4] = {{uv.x, uv.y}, {uv.x + uv.w, uv.y}, {uv.x + uv.w, uv.y + uv.h}, {uv.x, uv.y + uv.h}};
    AddQuad(texture, p, t, color);
}

void DrawList::PushClip(const ClipRect& rect) {
    // An empty intersection is pushed too, so clipping stays on and each push still matches one
    // pop.
    clips_.push_back(clips_.empty() ? rect : clips_.back().Intersect(rect));
}

void DrawList::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
}

}  // namespace engine
