/*
 * Turns the stored points into triangles in target pixels and adds them to a draw list once for
 * each material that is set. BuildDraw has BuildMesh fill scratch_, then copies that one mesh per
 * material, tinting the vertices and shifting the indices. BuildMesh works in passes: points
 * become pixels with their distance along the line, each kept point becomes one or two rows across
 * it, tiled rows are cut at tile boundaries, and rows, then fans, become vertices. The order
 * matters, as cutting needs the finished rows and row vertices are found by their place in the
 * array.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

Vec2 Perp(Vec2 d) { return {-d.y, d.x}; }
// Positive when b is turned from a towards Perp(a): {1, 0} and {0, 1} give 1. BuildMesh reads from
// the sign which side of a corner is outer and which way a cap bends.
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// One cut across the line. l lies on the Perp side of the direction of travel and r opposite; they
// become neighbouring vertices with v 0 and 1.
struct Row {
    Vec2 l, r;
    Color c;
    float u;       // along the line (tiles, or 0..1 when stretched)
    bool connect;  // joined to the previous row by a quad
};

// Where a turn counts as sharp enough to round (about 10 degrees).
constexpr float kRoundCos = 0.985f;
// Longest miter, in half widths, before a sharp inner corner would overshoot badly.
constexpr float kMiterLimit = 3.0f;

// A path handed over again every frame usually grows by a point: the copy's room grows
// geometrically, as push_back's would, instead of being reallocated on every frame.
void CopyPoints(std::vector<Vec3>& to, const Vec3* from, size_t n) {
    if (n > to.capacity()) to.reserve(std::max(n, 2 * to.capacity()));
    to.assign(from, from + n);
}

}  // namespace

void LineRenderer::SetPositionCount(int n) {
    // A negative count empties the line. Points added here coincide, so BuildMesh draws nothing
    // for them until they are moved apart.
    n = std::max(0, n);
    Vec3 fill = positions_.empty() ? Vec3{} : positions_.back();
    positions_.resize(size_t(n), fill);
}

void LineRenderer::SetPosition(int index, Vec3 p) {
    if (index >= 0 && index < int(positions_.size())) positions_[size_t(index)] = p;
}

Vec3 LineRenderer::GetPosition(int index) const {
    return (index >= 0 && index < int(positions_.size())) ? positions_[size_t(index)] : Vec3{};
}

void LineRenderer::SetPositions(const std::vector<Vec3>& points) {
    // Handing back the result of Positions() changes nothing: assign may not read from the vector
    // it is filling.
    if (&points != &positions_) CopyPoints(positions_, points.data(), points.size());
}

// Null points or a count of zero or less empties the line. The points must lie outside positions_,
// which CopyPoints overwrites.
void LineRenderer::SetPositions(const Vec3* points, int count) {
    if (!points || count <= 0) {
        positions_.clear();
        return;
    }
    CopyPoints(positions_, points, size_t(count));
}

void LineRenderer::BuildMesh(const Viewport& view, float tilesPerPixel, Mesh& out) const {
    out.vertices.clear();
    out.indices.clear();
    if (positions_.size() < 2) return;

    // Points in target pixels, without repeats (a rope that waits adds equal points).
    static thread_local std::vector<Vec2> pts;
    // Pixels from the start to each kept point, index for index with pts. These buffers keep their
    // room between calls on a thread, hence the clearing first.
    static thread_local std::vector<float> dist;
    pts.clear();
    dist.clear();
    Vec3 pos{};
    Quat rot{};
    Vec3 scale{1, 1, 1};
    if (!useWorldSpace) {
        const Transform& t = transform();
        pos = t.Position();
        rot = t.Rotation();
        scale = t.LossyScale();
    }
    auto toPixel = [&](Vec3 p) {
        Vec3 w = useWorldSpace ? p : pos + rot.Rotate(Vec3::Scale(p, scale));
        return view.WorldToPixel(w.XY());
    };
    // A loop visits the first point again at the end: three points give indices 0, 1, 2, 0, and
    // the closing segment counts towards total.
    size_t n = positions_.size() + (loop ? 1 : 0);
    pts.reserve(n);
    dist.reserve(n);
    float total = 0;
    for (size_t i = 0; i < n; ++i) {
        Vec2 p = toPixel(positions_[i % positions_.size()]);
        if (!pts.empty()) {
            float d = Vec2::Distance(p, pts.back());
            // Measured from the last kept point, so tiny steps add up until they reach 0.01 pixel.
            // Each segment left is long enough to have a direction.
            if (d < 0.01f) continue;
            total += d;
        }
        pts.push_back(p);
        dist.push_back(total);
    }
    if (pts.size() < 2) return;

    const float ppu = view.pixelsPerUnit;
    const bool tile = textureMode == LineTextureMode::Tile && tilesPerPixel > 0;
    // Half the width in pixels at fraction t: widths 0.2 to 0.4 at 100 pixels per unit give 15
    // halfway.
    auto half = [&](float t) { return 0.5f * std::max(0.0f, Lerp(startWidth, endWidth, t)) * ppu; };
    auto uAt = [&](float d) { return tile ? d * tilesPerPixel : (total > 0 ? d / total : 0); };

    static thread_local std::vector<Row> rows;
    rows.clear();
    rows.reserve(pts.size() + 8);
    struct Fan {
        Vec2 center, from, to;
        float radius;
        Color c;
        float u;
        bool cap;  // half circle from `from` around to `to` on the side of `to - center` rotated
        Vec2 dir;  // cap: direction the cap bulges
    };
    static thread_local std::vector<Fan> fans;
    fans.clear();

    const size_t m = pts.size();
    for (size_t i = 0; i < m; ++i) {
        float t = total > 0 ? dist[i] / total : 0;
        float hw = half(t);
        Color c = Color::Lerp(startColor, endColor, t);
        float u = uAt(dist[i]);
        Vec2 p = pts[i];
        // An end row stands square to its only segment, and the first has no earlier row to
        // connect to.
        if (i == 0 || i == m - 1) {
            Vec2 d = (i == 0 ? pts[1] - pts[0] : pts[m - 1] - pts[m - 2]).Normalized();
            Vec2 nrm = Perp(d) * hw;
            rows.push_back({p + nrm, p - nrm, c, u, i != 0});
            if (numCapVertices > 0 && hw > 0) fans.push_back({p, p + nrm, p - nrm, hw, c, u, true, i == 0 ? -d : d});
            continue;
        }
        Vec2 d0 = (p - pts[i - 1]).Normalized();
        Vec2 d1 = (pts[i + 1] - p).Normalized();
        Vec2 n0 = Perp(d0), n1 = Perp(d1);
        Vec2 mit = (n0 + n1).Normalized();
        float cosHalf = Vec2::Dot(mit, n0);
        if (mit.SqrLength() == 0) {  // turned straight back
            mit = n0;
            cosHalf = 0;
        }
        // cosHalf is the cosine of half the turn. A straight joint gives hw, a right angle about
        // 1.41 hw, and anything with cosHalf below 1/3 is held at 3 hw.
        float len = hw / std::max(cosHalf, 1.0f / kMiterLimit);
        if (numCornerVertices > 0 && Vec2::Dot(d0, d1) < kRoundCos && hw > 0) {
            // Inner side meets at the miter point; the outer side is rounded.
            float side = Cross(d0, d1) > 0 ? -1.0f : 1.0f;  // +1: outer is the +normal side
            // Going {1, 0} then {0, 1}, side is -1, so inner lies towards the normals and both
            // outer points away from them.
            Vec2 inner = p - mit * (len * side);
            Vec2 outer0 = p + n0 * (hw * side), outer1 = p + n1 * (hw * side);
            // Both rows share inner, and l stays on the +normal side in either order; otherwise
            // the strip would twist. The fan fills the wedge between the outer points.
            if (side > 0) {
                rows.push_back({outer0, inner, c, u, true});
                rows.push_back({outer1, inner, c, u, true});
            } else {
                rows.push_back({inner, outer0, c, u, true});
                rows.push_back({inner, outer1, c, u, true});
            }
            fans.push_back({p, outer0, outer1, hw, c, u, false, {}});
        } else {
            rows.push_back({p + mit * len, p - mit * len, c, u, true});
        }
    }

    // Tiled textures clamp at their edges, so a tile boundary inside a quad splits it.
    if (tile) {
        static thread_local std::vector<Row> split;
        split.clear();
        split.reserve(rows.size() * 2);
        float base = std::floor(rows[0].u);
        for (size_t i = 0; i < rows.size(); ++i) {
            Row r = rows[i];
            if (i > 0 && r.connect) {
                const Row& a = rows[i - 1];
                // Going from u 0.5 to 2.25 with base 0 cuts at k = 0.5 / 1.75 and 1.5 / 1.75,
                // leaving the row at 0.25. The small margin avoids a sliver when a row lands on a
                // boundary.
                while (r.u - base > 1.0f + 1e-4f && r.u > a.u) {
                    float k = (base + 1.0f - a.u) / (r.u - a.u);
                    Row end{Vec2::Lerp(a.l, r.l, k), Vec2::Lerp(a.r, r.r, k), Color::Lerp(a.c, r.c, k), 1.0f, true};
                    Row start = end;
                    start.u = 0;
                    // The next tile starts at the same place with u 0; joining it to end would run
                    // the whole texture backwards across no width.
                    start.connect = false;
                    split.push_back(end);
                    split.push_back(start);
                    base += 1.0f;
                }
            }
            r.u -= base;
            split.push_back(r);
        }
        rows.swap(split);
        for (auto& f : fans) f.u -= std::floor(f.u);
    }

    auto& V = out.vertices;
    auto& I = out.indices;
    V.reserve(rows.size() * 2 + fans.size() * size_t(std::max(numCornerVertices, numCapVertices) + 3));
    I.reserve(rows.size() * 6);
    auto vert = [&](Vec2 p, Color c, float u, float v) {
        DrawVertex x;
        x.x = p.x;
        x.y = p.y;
        SetVertexColor(x, c);
        x.u = u;
        x.v = v;
        V.push_back(x);
        return int(V.size()) - 1;
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        int l = vert(rows[i].l, rows[i].c, rows[i].u, 0);
        int r = vert(rows[i].r, rows[i].c, rows[i].u, 1);
        if (i > 0 && rows[i].connect) {
            // Rows are written before any fan, so the previous row's pair sits directly before l.
            int pl = l - 2, pr = r - 2;
            // Across a rounded joint one side stays put: one triangle, not a quad with a
            // degenerate half (the software renderer mistakes such pairs for rectangles).
            if (rows[i].r == rows[i - 1].r)
                I.insert(I.end(), {pl, pr, l});
            else if (rows[i].l == rows[i - 1].l)
                I.insert(I.end(), {pl, pr, r});
            else
                I.insert(I.end(), {pl, pr, r, pl, r, l});
        }
    }
    for (const Fan& f : fans) {
        // At least one segment, as the angle below is divided by segs. Four segments make five rim
        // vertices and four triangles.
        int segs = std::max(1, f.cap ? numCapVertices : numCornerVertices);
        Vec2 a = f.from - f.center, b = f.to - f.center;
        float a0 = std::atan2(a.y, a.x);
        float sweep;
        if (f.cap) {
            // Half a turn from `from` to `to`, through the side the cap bulges to.
            Vec2 mid = f.dir;
            float cw = Cross(a, mid);
            // The ends of a cap are opposite, so the angle between them has no dependable sign;
            // the bulge direction supplies it.
            sweep = cw >= 0 ? kPi : -kPi;
        } else {
            sweep = std::atan2(Cross(a, b), Vec2::Dot(a, b));
        }
        int c = vert(f.center, f.c, f.u, 0.5f);
        int prev = -1;
        for (int k = 0; k <= segs; ++k) {
            float ang = a0 + sweep * float(k) / float(segs);
            int v = vert(f.center + Vec2{std::cos(ang), std::sin(ang)} * f.radius, f.c, f.u, 0.5f);
            if (prev >= 0) I.insert(I.end(), {c, prev, v});
            prev = v;
        }
    }
}

void LineRenderer::BuildDraw(DrawList& list, const Viewport& view) {
    float tilesPerPixel = 0;
    for (const auto& m : materials)
        if (m && m->texture) {
            // Tiling counts tiles per world unit: 2 at 50 pixels per unit is 0.04 per pixel. The
            // mesh is shared, so the first textured material sets it for all.
            tilesPerPixel = m->tiling.x / std::max(view.pixelsPerUnit, 1e-4f);
            break;
        }
    BuildMesh(view, tilesPerPixel, scratch_);
    if (scratch_.indices.empty()) return;
    auto emit = [&](const Texture* tex, Color tint) {
        auto span = list.AddTriangles(tex, int(scratch_.vertices.size()), int(scratch_.indices.size()));
        if (!span.vertices) return;
        bool plain = tint == Color::White();
        // The factor is clamped to 0..1, so a tint can only darken and the result fits a byte: 200
        // at 0.5 gives 100.
        auto mul = [](uint8_t a, float f) { return uint8_t(std::lround(float(a) * Clamp01(f))); };
        for (size_t k = 0; k < scratch_.vertices.size(); ++k) {
            DrawVertex v = scratch_.vertices[k];
            if (!plain) {
                v.r = mul(v.r, tint.r);
                v.g = mul(v.g, tint.g);
                v.b = mul(v.b, tint.b);
                v.a = mul(v.a, tint.a);
            }
            span.vertices[k] = v;
        }
        // Mesh indices count from 0; span.base moves them to where this copy's vertices begin in
        // the list.
        for (size_t k = 0; k < scratch_.indices.size(); ++k) span.indices[k] = span.base + scratch_.indices[k];
    };
    if (materials.empty()) {
        emit(nullptr, Color::White());
        return;
    }
    for (const auto& m : materials)
        if (m) emit(m->texture.get(), m->color);
}

}  // namespace engine
