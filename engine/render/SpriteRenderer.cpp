/*
 * Turns a sprite and its transform into one textured quad. The corners are projected to pixels
 * first, because their distances decide which raster the sprite supplies.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"

namespace engine {

Vec2 SpriteRenderer::DrawnSize() const {
    if (drawMode != SpriteDrawMode::Simple) return size;
    return sprite ? sprite->Size() : Vec2{};
}

void SpriteRenderer::BuildDraw(DrawList& list, const Viewport& view) {
    if (!sprite || color.a <= 0) return;
    Vec2 sz = DrawnSize();
    if (sz.x == 0 || sz.y == 0) return;
    Transform& t = transform();
    Vec3 pos = t.Position();
    Quat rot = t.Rotation();
    Vec3 scale = t.LossyScale();
    Vec2 pivot = sprite->Pivot();
    // Puts the pivot at the local origin: width 2 with pivot 0.5 spans -1 to 1.
    float x0 = -pivot.x * sz.x, x1 = (1 - pivot.x) * sz.x;
    float y0 = -pivot.y * sz.y, y1 = (1 - pivot.y) * sz.y;
    // Top-left, top-right, bottom-right, bottom-left in local space (y up).
    const Vec2 local[4] = {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
    Vec2 px[4];
    for (int k = 0; k < 4; ++k) {
        Vec3 w = pos + rot.Rotate(Vec3::Scale({local[k], 0}, scale));
        px[k] = view.WorldToPixel(w);
    }
    // Edge lengths are measured after projection, so they include scale and view zoom and hold
    // under rotation.
    float drawnW = (px[1] - px[0]).Length();
    float drawnH = (px[3] - px[0]).Length();
    PixelRect uvr;
    const Texture* tex = sprite->TextureFor(drawnW, drawnH, &uvr);
    if (!tex) return;
    float u0 = uvr.x, u1 = uvr.x + uvr.w, v0 = uvr.y, v1 = uvr.y + uvr.h;
    // Flipping swaps texture coordinates only; the corners, and so the pivot, stay put.
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    const Vec2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    list.AddQuad(tex, px, uv, color);
}

}  // namespace engine
