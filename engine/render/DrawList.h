#pragma once
// What a frame draws, built on the CPU before any back-end sees it: textured triangles
// in draw order, batched by texture and clip rectangle. Positions are in render-target
// pixels, origin top-left, y down (the same space as engine::Input). A back-end draws
// each command with one geometry call, so Commands().size() is the frame's draw calls.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Texture;

// Laid out like the back-end's vertex so a command's vertices pass through uncopied.
struct DrawVertex {
    float x = 0, y = 0;
    uint8_t r = 255, g = 255, b = 255, a = 255;
    float u = 0, v = 0;
};

struct ClipRect {
    int x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const ClipRect&) const = default;
    bool Empty() const { return w <= 0 || h <= 0; }
    ClipRect Intersect(const ClipRect& o) const;
    bool Contains(const ClipRect& in) const {
        return in.x >= x && in.y >= y && in.x + in.w <= x + w && in.y + in.h <= y + h;
    }
};

// Pixel rectangle for quads: top-left corner and size.
struct PixelRect {
    float x = 0, y = 0, w = 0, h = 0;
};

struct DrawCommand {
    const Texture* texture = nullptr;  // null: vertex colour only
    bool clipped = false;
    ClipRect clip;
    uint32_t firstVertex = 0, vertexCount = 0;
    // Indices are relative to firstVertex.
    uint32_t firstIndex = 0, indexCount = 0;
};

// Straight (not premultiplied) alpha, clamped to bytes.
inline void SetVertexColor(DrawVertex& v, Color c) {
    auto b = [](float f) { return static_cast<uint8_t>(std::lround(Clamp01(f) * 255.0f)); };
    v.r = b(c.r);
    v.g = b(c.g);
    v.b = b(c.b);
    v.a = b(c.a);
}

class DrawList {
public:
    void Clear();

    // Reserves `vertexCount` vertices and `indexCount` indices drawn with `texture`;
    // the caller fills both, writing `base + i` for the i-th vertex of the span. The
    // pointers stay valid until the next append. Consecutive appends with the same
    // texture and clip share one command. Null pointers for an empty request.
    struct Span {
        DrawVertex* vertices = nullptr;
        int* indices = nullptr;
        int base = 0;
    };
    Span AddTriangles(const Texture* texture, int vertexCount, int indexCount);

    // Corners in order top-left, top-right, bottom-right, bottom-left (any shape);
    // uv in the same order.
    void AddQuad(const Texture* texture, const Vec2 corners[4], const Vec2 uv[4], Color color);
    // Axis-aligned rectangle; uv covers the whole texture unless given.
    void AddRect(const PixelRect& rect, Color color, const Texture* texture = nullptr);
    void AddRect(const PixelRect& rect, Color color, const Texture* texture, const PixelRect& uv);

    // Clip rectangles nest: each push intersects with the one outside it.
    void PushClip(const ClipRect& rect);
    void PopClip();
    bool Clipping() const { return !clips_.empty(); }
    ClipRect CurrentClip() const { return clips_.empty() ? ClipRect{} : clips_.back(); }

    const std::vector<DrawCommand>& Commands() const { return commands_; }
    const std::vector<DrawVertex>& Vertices() const { return vertices_; }
    const std::vector<int>& Indices() const { return indices_; }
    size_t TriangleCount() const { return indices_.size() / 3; }
    bool Empty() const { return commands_.empty(); }

private:
    DrawCommand& CommandFor(const Texture* texture, int vertexCount);
    std::vector<DrawCommand> commands_;
    std::vector<DrawVertex> vertices_;
    std::vector<int> indices_;
    std::vector<ClipRect> clips_;
};

}  // namespace engine
