/*
 * Converts a world-space text box to pixels through the viewport, then lays the text out and draws
 * it there; only position and scale are used, so the box stays upright.
 */
#include "engine/render/TextRenderer.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

void TextRenderer::BuildDraw(DrawList& list, const Viewport& view) {
    if (text.empty()) return;
    std::shared_ptr<Font> f = font ? font : Font::Default();
    if (!f) return;
    Vec3 scale = transform().LossyScale();
    Vec2 centre = view.WorldToPixel(transform().Position());
    float ppu = view.pixelsPerUnit;
    TextStyle st;
    // Vertical scale alone sets the glyph size: 0.5 units at scale 1 and 100 pixels per unit give
    // 50.
    st.pixelSize = std::max(1, int(std::lround(fontSize * std::fabs(scale.y) * ppu)));
    st.color = color;
    st.alignment = alignment;
    st.wrap = wrap;
    float w = size.x * std::fabs(scale.x) * ppu, h = size.y * std::fabs(scale.y) * ppu;
    TextLayout lay = LayoutText(*f, text, st, w);
    DrawText(list, *f, lay, st, {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h});
}

}  // namespace engine
