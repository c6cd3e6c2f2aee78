/*
 * Turns polygon outlines into the convex pieces that collider shapes are made of. Shapes moves
 * each outline by the offset and passes it to ConvexPieces, which drops repeated points, makes the
 * winding counter-clockwise, cuts the outline into triangles and joins them again while the result
 * stays convex. The readers prefer `paths` when it is set, so SetPath and SetPoints keep `points`
 * equal to its first entry.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Twice the signed area of triangle o, a, b, positive for a left turn: (0,0), (1,0), (0,1) gives
// 1.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Shoelace sum: positive for a counter-clockwise outline, negative for a clockwise one.
float SignedArea(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vec2& u = p[i];
        const Vec2& v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a * 0.5f;
}

// The small negative tolerance lets straight corners pass despite rounding.
bool IsConvexCcw(const std::vector<Vec2>& p) {
    for (size_t i = 0; i < p.size(); ++i)
        if (Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) < -1e-7f) return false;
    return true;
}

// Expects a counter-clockwise triangle; a point on an edge counts as inside.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

}  // namespace

std::vector<std::vector<Vec2>> PolygonCollider2D::ConvexPieces(const std::vector<Vec2>& outline, size_t maxPoints) {
    // Drop repeated points (closing point included) and straight-through corners.
    std::vector<Vec2> p;
    for (Vec2 v : outline) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) return {};
        if (p.empty() || (v - p.back()).SqrLength() > 1e-10f) p.push_back(v);
    }
    if (p.size() > 1 && (p.front() - p.back()).SqrLength() <= 1e-10f) p.pop_back();
    if (p.size() < 3) return {};
    // The turn tests below take a left turn as convex, so clockwise input is reversed first.
    if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
    if (std::fabs(SignedArea(p)) < 1e-9f) return {};
    if (p.size() <= maxPoints && IsConvexCcw(p)) return {p};

    // Ear clipping, then greedy merging of neighbouring triangles while convex.
    std::vector<std::vector<Vec2>> tris;
    std::vector<Vec2> ring = p;
    size_t guard = 0;
    while (ring.size() > 3 && guard++ < 10000) {
        bool clipped = false;
        for (size_t i = 0; i < ring.size(); ++i) {
            Vec2 a = ring[(i + ring.size() - 1) % ring.size()], b = ring[i], c = ring[(i + 1) % ring.size()];
            if (Cross(a, b, c) <= 1e-9f) continue;  // reflex or flat corner
            bool inside = false;
            // Corner b can be cut off only if no other corner lies in its triangle, or the cut
            // would cross the outline.
            for (size_t k = 0; k < ring.size() && !inside; ++k) {
                Vec2 q = ring[k];
                if (q == a || q == b || q == c) continue;
                inside = InTriangle(q, a, b, c);
            }
            if (inside) continue;
            tris.push_back({a, b, c});
            ring.erase(ring.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // self-intersecting outline: keep what was clipped
    }
    // A full run leaves three corners, which form the last triangle; a flat one is dropped.
    if (ring.size() == 3 && Cross(ring[0], ring[1], ring[2]) > 1e-9f) tris.push_back(ring);

    std::vector<std::vector<Vec2>> pieces;
    for (auto& t : tris) {
        bool merged = false;
        for (auto& piece : pieces) {
            if (piece.size() >= maxPoints) continue;
            // Shared edge: t has (u, v) where piece has (v, u).
            for (size_t i = 0; i < piece.size() && !merged; ++i) {
                Vec2 u = piece[i], v = piece[(i + 1) % piece.size()];
                for (int k = 0; k < 3 && !merged; ++k) {
                    if (t[static_cast<size_t>(k)] == v && t[static_cast<size_t>((k + 1) % 3)] == u) {
                        std::vector<Vec2> cand = piece;
                        // The third corner of t goes between u and v. With piece (D, A, B) and t
                        // (B, C, D), the shared edge gives i = 2 and k = 2, so C lands at index 3:
                        // D, A, B, C.
                        cand.insert(cand.begin() + static_cast<long>(i) + 1, t[static_cast<size_t>((k + 2) % 3)]);
                        // Joining can make a reflex corner at either end of the shared edge; t
                        // then tries its other edges and the remaining pieces.
                        if (IsConvexCcw(cand)) {
                            piece = std::move(cand);
                            merged = true;
                        }
                    }
                }
            }
            if (merged) break;
        }
        if (!merged) pieces.push_back(t);
    }
    return pieces;
}

int PolygonCollider2D::PathCount() const {
    return paths->empty() ? (points->empty() ? 0 : 1) : static_cast<int>(paths->size());
}

std::vector<Vec2> PolygonCollider2D::GetPath(int index) const {
    if (paths->empty()) return index == 0 ? points.Get() : std::vector<Vec2>{};
    if (index < 0 || index >= static_cast<int>(paths->size())) return {};
    return paths.Get()[static_cast<size_t>(index)];
}

void PolygonCollider2D::SetPath(int index, std::vector<Vec2> path) {
    if (index < 0) return;
    if (paths->empty() && index == 0) {
        points = std::move(path);
    } else {
        std::vector<std::vector<Vec2>> all = paths;
        if (all.empty()) all.push_back(points);
        // Gaps become empty outlines, which yield no shapes: SetPath(2, path) with no `paths`
        // stores {points, {}, path}.
        if (static_cast<size_t>(index) >= all.size()) all.resize(static_cast<size_t>(index) + 1);
        all[static_cast<size_t>(index)] = std::move(path);
        // Copied before `all` is moved from on the next line.
        points = all[0];
        paths = std::move(all);
    }
    Rebuild();
}

void PolygonCollider2D::SetPoints(std::vector<Vec2> pts) {
    points = std::move(pts);
    // Without this a set `paths` would keep its old first outline, and Shapes would ignore the new
    // points.
    if (!paths->empty()) {
        std::vector<std::vector<Vec2>> all = paths;
        all[0] = points;
        paths = std::move(all);
    }
    Rebuild();
}

// Appends to `out` without clearing it; one concave outline can add several shapes.
void PolygonCollider2D::Shapes(std::vector<ColliderShape>& out) const {
    const Vec2 o = offset;
    auto add = [&](const std::vector<Vec2>& outline) {
        std::vector<Vec2> moved;
        moved.reserve(outline.size());
        for (Vec2 v : outline) moved.push_back(v + o);
        for (auto& piece : ConvexPieces(moved)) {
            ColliderShape s;
            s.kind = ColliderShape::Kind::Polygon;
            s.points = std::move(piece);
            out.push_back(std::move(s));
        }
    };
    if (paths->empty()) {
        add(points);
    } else {
        for (auto& path : paths.Get()) add(path);
    }
}

}  // namespace engine
