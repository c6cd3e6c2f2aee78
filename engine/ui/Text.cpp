/*
 * Lays text out at a whole pixel size and turns its lines into textured quads in the rectangle's
 * reference units. ComputeLayout multiplies the box and font size by PixelScale() and measures in
 * target pixels; PopulateMesh takes that layout, divides by the same scale and walks the lines
 * from the top down. PreferredSize measures separately at fontSize, so best fit does not change
 * what it reports. Without a font or a rectangle the layout is empty, no quads are added and the
 * preferred size is zero.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Font.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Font* Text::ResolvedFont() const {
    if (font) return font.get();
    static std::shared_ptr<Font> fallback;  // kept: the default font is looked up once
    if (!fallback) fallback = Font::Default();
    return fallback.get();
}

Text::Layout Text::ComputeLayout() const {
    Layout out;
    Font* f = ResolvedFont();
    RectTransform* rt = rectTransform();
    if (!f || !rt) return out;
    out.scale = PixelScale();
    Rect r = rt->GetRect();
    float boxW = r.width * out.scale, boxH = r.height * out.scale;
    bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    auto layoutAt = [&](int size) {
        TextStyle st;
        // Rounded to whole pixels and kept at 1 or more: size 14 at scale 1.5 gives 21.
        st.pixelSize = std::max(1, int(std::lround(float(size) * out.scale)));
        st.wrap = wrap;
        st.lineSpacing = lineSpacing;
        st.alignment = alignment;
        out.pixelSize = st.pixelSize;
        out.fontSize = size;
        out.lines = LayoutText(*f, text, st, boxW);
    };
    if (!resizeTextForBestFit) {
        layoutAt(fontSize);
        return out;
    }
    // A maximum below the minimum is raised to it, so the loop below tries at least one size.
    int lo = std::max(1, resizeTextMinSize), hi = std::max(lo, resizeTextMaxSize);
    // Largest size that fits; the minimum when nothing does.
    for (int size = hi; size >= lo; --size) {
        layoutAt(size);
        bool fits = out.lines.height <= boxH + 0.5f && (wrap ? true : out.lines.width <= boxW + 0.5f);
        if (wrap) {
            // A single word wider than the box also counts as not fitting.
            for (auto& l : out.lines.lines) fits = fits && l.width <= boxW + 0.5f;
        }
        if (fits) return out;
    }
    layoutAt(lo);
    return out;
}

void Text::PopulateMesh(UIMesh& mesh) const {
    RectTransform* rt = rectTransform();
    Font* f = ResolvedFont();
    if (!rt || !f || text.empty()) return;
    Layout lay = ComputeLayout();
    float s = lay.scale > 0 ? lay.scale : 1;
    Rect r = rt->GetRect();
    // Reads the alignment as row times three plus column: value 5 gives {1, 0.5}, the right edge
    // at middle height.
    Vec2 align = {float(int(alignment) % 3) * 0.5f, float(int(alignment) / 3) * 0.5f};
    float totalH = lay.lines.height / s;
    // With 100 units of height, 40 of text and align.y 0.5, the first line starts 30 below the top
    // edge. Text taller than the box makes the difference negative, so it starts above the edge.
    float top = r.yMax() - (r.height - totalH) * align.y;
    float lineH = lay.lines.lineHeight / s;
    for (const TextLine& line : lay.lines.lines) {
        const Texture* tex = f->LineTexture(line.text, lay.pixelSize);
        if (tex) {
            float w = float(tex->Width()) / s, h = float(tex->Height()) / s;
            // Stops at the first line whose bottom passes the lower edge by more than half a
            // pixel; the lines after it are dropped too.
            if (verticalOverflow == VerticalWrapMode::Truncate && top - h < r.yMin() - 0.5f / s) break;
            float x = r.xMin() + (r.width - w) * align.x;
            mesh.SetTexture(tex);
            if (outlineWidth > 0) {
                // The line drawn in the outline colour around the face, in eight directions.
                Color oc = outlineColor;
                oc.a *= color.a;
                for (int k = 0; k < 8; ++k) {
                    const float a = static_cast<float>(k) * 0.785398f;
                    const Vec2 d{outlineWidth * std::cos(a), outlineWidth * std::sin(a)};
                    mesh.AddRect({x + d.x, top - h + d.y}, {x + w + d.x, top + d.y}, {0, 1}, {1, 0}, oc);
                }
            }
            // Added after the outline quads so that the face lies over them. The bottom corner
            // takes v = 1 because texture space starts at the top.
            mesh.AddRect({x, top - h}, {x + w, top}, {0, 1}, {1, 0}, color);
        }
        top -= lineH;
    }
}

Vec2 Text::PreferredSize() const {
    Font* f = ResolvedFont();
    RectTransform* rt = rectTransform();
    if (!f || !rt) return {0, 0};
    float s = PixelScale();
    TextStyle st;
    st.pixelSize = std::max(1, int(std::lround(float(fontSize) * s)));
    st.lineSpacing = lineSpacing;
    st.wrap = false;
    TextLayout one = LayoutText(*f, text, st, 0);
    st.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    TextLayout wrapped = LayoutText(*f, text, st, rt->GetRect().width * s);
    return {one.width / s, wrapped.height / s};
}

}  // namespace engine
