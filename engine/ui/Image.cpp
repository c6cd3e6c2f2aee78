/*
 * Turns a sprite or a plain colour into rectangles or a triangle fan. PopulateMesh picks the
 * texture and its uv corners first, then takes one path: a partial fill through AddFilled, nine
 * slices, or a single rectangle that may be narrowed to the sprite's aspect. The local rectangle
 * has y upwards while v runs downwards, so uvMin belongs to the bottom-left corner and holds the
 * larger v. PreferredSize supplies the size that layout and SetNativeSize use.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Units of the canvas per sprite pixel: a sprite at 100 pixels per unit is drawn one
// reference pixel per source pixel.
constexpr float kReferencePixelsPerUnit = 100;

// Maps a point of r to the uv it has in the unfilled picture, so a partial fill crops the sprite
// instead of squeezing it. A side of zero length takes the uvMin value.
Vec2 LerpUv(Rect r, Vec2 uvMin, Vec2 uvMax, Vec2 p) {
    float tx = r.width != 0 ? (p.x - r.x) / r.width : 0;
    float ty = r.height != 0 ? (p.y - r.y) / r.height : 0;
    return {uvMin.x + (uvMax.x - uvMin.x) * tx, uvMin.y + (uvMax.y - uvMin.y) * ty};
}

// Where a ray from `c` (inside or on the edge of r) leaves the rectangle.
Vec2 RayExit(Rect r, Vec2 c, float angleDeg) {
    float a = angleDeg * kDeg2Rad;
    float dx = std::cos(a), dy = std::sin(a);
    float t = 1e30f;
    // Takes the nearest side the ray heads for. Directions within 1e-6 of parallel are left out:
    // the cosine of 90 degrees comes out as a tiny non-zero number, and from a centre lying on an
    // edge it could give t = 0 and collapse the ray.
    if (dx > 1e-6f) t = std::min(t, (r.xMax() - c.x) / dx);
    if (dx < -1e-6f) t = std::min(t, (r.xMin() - c.x) / dx);
    if (dy > 1e-6f) t = std::min(t, (r.yMax() - c.y) / dy);
    if (dy < -1e-6f) t = std::min(t, (r.yMin() - c.y) / dy);
    if (t > 1e29f) t = 0;
    Vec2 p{c.x + dx * t, c.y + dy * t};
    return {std::clamp(p.x, r.xMin(), r.xMax()), std::clamp(p.y, r.yMin(), r.yMax())};
}
}  // namespace

void Image::AddFilled(UIMesh& mesh, Rect r, Vec2 uvMin, Vec2 uvMax, Color c, FillMethod method, int origin,
                      float amount, bool clockwise) {
    amount = Clamp01(amount);
    if (amount <= 0 || r.width <= 0 || r.height <= 0) return;
    if (method == FillMethod::Horizontal || method == FillMethod::Vertical) {
        Rect f = r;
        if (method == FillMethod::Horizontal) {
            f.width = r.width * amount;
            if (origin == int(OriginHorizontal::Right)) f.x = r.xMax() - f.width;
        } else {
            f.height = r.height * amount;
            if (origin == int(OriginVertical::Top)) f.y = r.yMax() - f.height;
        }
        mesh.AddRect(f.Min(), f.Max(), LerpUv(r, uvMin, uvMax, f.Min()), LerpUv(r, uvMin, uvMax, f.Max()), c);
        return;
    }
    // Radial fills: a pie around a centre (a corner, an edge's middle or the middle),
    // cut out of the rectangle and drawn as a fan.
    Vec2 centre;
    float start, sweep;
    // Wraps an origin into 0..3 even when negative (-1 becomes 3), so the table look-ups below
    // stay in range.
    int o = ((origin % 4) + 4) % 4;
    if (method == FillMethod::Radial90) {
        const Vec2 corners[4] = {
            {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
        // Angles are in degrees, counter-clockwise from the +x axis. From the bottom-left corner a
        // clockwise fill starts straight up at 90 and sweeps to 0; a counter-clockwise one starts
        // at 0 and sweeps to 90.
        const float cwStart[4] = {90, 0, -90, 180};
        centre = corners[o];
        // Counter-clockwise fills start from the other side of the same quarter.
        start = clockwise ? cwStart[o] : cwStart[o] - 90;
        sweep = 90;
    } else if (method == FillMethod::Radial180) {
        const Vec2 mids[4] = {
            {r.Center().x, r.yMin()}, {r.xMin(), r.Center().y}, {r.Center().x, r.yMax()}, {r.xMax(), r.Center().y}};
        const float cwStart[4] = {180, 90, 0, -90};
        centre = mids[o];
        start = clockwise ? cwStart[o] : cwStart[o] - 180;
        sweep = 180;
    } else {
        const float starts[4] = {-90, 0, 90, 180};
        centre = r.Center();
        start = starts[o];
        sweep = 360;
    }
    float dir = clockwise ? -1.0f : 1.0f;
    float total = sweep * amount;
    // Angles where the boundary turns: the rectangle's corners as seen from the centre.
    std::vector<float> angles{0};
    const Vec2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    for (const Vec2& k : corners) {
        Vec2 d = k - centre;
        if (d.SqrLength() < 1e-8f) continue;
        float a = std::atan2(d.y, d.x) * kRad2Deg;
        // How far the sweep travels before it meets this corner, brought into 0..360. Corners at
        // the very start or end are dropped, since 0 and total are in the list anyway and a repeat
        // would give an empty triangle.
        float rel = (a - start) * dir;
        rel = std::fmod(rel, 360.0f);
        if (rel < 0) rel += 360;
        if (rel > 1e-4f && rel < total - 1e-4f) angles.push_back(rel);
    }
    angles.push_back(total);
    std::sort(angles.begin(), angles.end());
    int ci = mesh.AddVertex(centre, LerpUv(r, uvMin, uvMax, centre), c);
    int prev = -1;
    // Example: a 100 by 100 square, Radial90 from the bottom left, clockwise, amount 0.75. total
    // is 67.5 and the top-right corner lies at 45, so the rays 0, 45 and 67.5 give two triangles
    // that bend round the corner. Without the corner's own ray the outline would cut straight
    // across it.
    for (float rel : angles) {
        Vec2 p = RayExit(r, centre, start + dir * rel);
        int vi = mesh.AddVertex(p, LerpUv(r, uvMin, uvMax, p), c);
        if (prev >= 0) mesh.AddTriangle(ci, prev, vi);
        prev = vi;
    }
}

void Image::PopulateMesh(UIMesh& mesh) const {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->GetRect();
    Vec2 uvMin{0, 1}, uvMax{1, 0};
    const Texture* tex = nullptr;
    if (sprite) {
        float s = PixelScale();
        PixelRect px;
        tex = sprite->TextureFor(std::fabs(r.width) * s, std::fabs(r.height) * s, &px);
        // The sprite's rectangle comes as fractions of the texture.
        if (tex && tex->Width() > 0 && tex->Height() > 0) {
            uvMin = {px.x, px.y + px.h};
            uvMax = {px.x + px.w, px.y};
        }
    }
    mesh.SetTexture(tex);
    if (type == Type::Filled) {
        AddFilled(mesh, r, uvMin, uvMax, color, fillMethod, fillOrigin, fillAmount, fillClockwise);
        return;
    }
    if (type == Type::Sliced && sprite && (borderLeft > 0 || borderRight > 0 || borderTop > 0 || borderBottom > 0)) {
        // Border pixels to local units, shrunk together when the rectangle is too small.
        float k = kReferencePixelsPerUnit / sprite->PixelsPerUnit() / std::max(1e-4f, pixelsPerUnitMultiplier);
        float l = borderLeft * k, rr = borderRight * k, b = borderBottom * k, t = borderTop * k;
        // Left 30 and right 10 in a width of 20 are halved to 15 and 5. The uv cuts below still
        // use the full borders, so the corners are squeezed, not cropped.
        if (l + rr > r.width && l + rr > 0) {
            float f = r.width / (l + rr);
            l *= f;
            rr *= f;
        }
        if (b + t > r.height && b + t > 0) {
            float f = r.height / (b + t);
            b *= f;
            t *= f;
        }
        Vec2 ps = sprite->PixelSize();
        float xs[4] = {r.xMin(), r.xMin() + l, r.xMax() - rr, r.xMax()};
        float ys[4] = {r.yMin(), r.yMin() + b, r.yMax() - t, r.yMax()};
        float us[4] = {uvMin.x, uvMin.x + (uvMax.x - uvMin.x) * borderLeft / ps.x,
                       uvMax.x - (uvMax.x - uvMin.x) * borderRight / ps.x, uvMax.x};
        float vs[4] = {uvMin.y, uvMin.y + (uvMax.y - uvMin.y) * borderBottom / ps.y,
                       uvMax.y - (uvMax.y - uvMin.y) * borderTop / ps.y, uvMax.y};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                if (i == 1 && j == 1 && !fillCenter) continue;
                if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
                mesh.AddRect({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, color);
            }
        return;
    }
    if (preserveAspect && sprite) {
        Vec2 ps = sprite->PixelSize();
        if (ps.x > 0 && ps.y > 0 && r.width > 0 && r.height > 0) {
            float spriteAspect = ps.x / ps.y;
            float rectAspect = r.width / r.height;
            Vec2 pivot = rt->Pivot();
            // A 100 by 50 sprite in a 300 by 100 rectangle becomes 200 wide; the pivot's share of
            // the 100 left over goes on the left, so a pivot of 0.5 moves it by 50.
            if (rectAspect > spriteAspect) {
                float w = r.height * spriteAspect;
                r.x += (r.width - w) * pivot.x;
                r.width = w;
            } else {
                float h = r.width / spriteAspect;
                r.y += (r.height - h) * pivot.y;
                r.height = h;
            }
        }
    }
    mesh.AddRect(r.Min(), r.Max(), uvMin, uvMax, color);
}

Vec2 Image::PreferredSize() const {
    // Negative sizes make LayoutContext::Preferred pass on to the object's next graphic.
    if (!sprite) return {-1, -1};
    return sprite->PixelSize() * (kReferencePixelsPerUnit / sprite->PixelsPerUnit());
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!sprite || !rt) return;
    Vec2 s = PreferredSize();
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, s.x);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, s.y);
}

}  // namespace engine
