#include "engine/render/DamageTracker.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/AxisQuad.h"
#include "engine/render/HiddenDraws.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {
static_assert(sizeof(DrawVertex) == 20, "a vertex hashes as five words");

uint64_t DamageMix(uint64_t h, uint64_t v) {
    v *= 0x9e3779b97f4a7c15ull;
    v ^= v >> 32;
    h = (h ^ v) * 0xff51afd7ed558ccdull;
    return h ^ (h >> 29);
}

uint64_t DamageMixVertex(uint64_t h, const DrawVertex& v) {
    uint32_t w[5];
    std::memcpy(w, &v, sizeof w);
    h = DamageMix(h, uint64_t(w[0]) | uint64_t(w[1]) << 32);
    h = DamageMix(h, uint64_t(w[2]) | uint64_t(w[3]) << 32);
    return DamageMix(h, w[4]);
}

bool RectsOverlap(const ClipRect& a, const ClipRect& b) { return !a.Intersect(b).Empty(); }

// Overlapping or sharing an edge: merging those costs no area that was not damaged.
bool RectsTouch(const ClipRect& a, const ClipRect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

ClipRect RectUnion(const ClipRect& a, const ClipRect& b) {
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

int64_t RectArea(const ClipRect& r) { return r.Empty() ? 0 : int64_t(r.w) * int64_t(r.h); }

// Whole pixels around the vertices, one more on each side for rounding in the fillers.
ClipRect PrimitiveBounds(const DrawVertex* v, uint32_t count, const ClipRect& area) {
    if (count == 0) return {};
    float x0 = v[0].x, x1 = v[0].x, y0 = v[0].y, y1 = v[0].y;
    for (uint32_t i = 1; i < count; ++i) {
        x0 = std::min(x0, v[i].x);
        x1 = std::max(x1, v[i].x);
        y0 = std::min(y0, v[i].y);
        y1 = std::max(y1, v[i].y);
    }
    // Not a number: who knows where it draws. Far outside: clamped before converting.
    if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1)) return area;
    auto px = [](float f) { return std::clamp(f, -1e6f, 1e6f); };
    const int ix0 = int(std::floor(px(x0))) - 1, iy0 = int(std::floor(px(y0))) - 1;
    const int ix1 = int(std::ceil(px(x1))) + 1, iy1 = int(std::ceil(px(y1))) + 1;
    return ClipRect{ix0, iy0, ix1 - ix0, iy1 - iy0}.Intersect(area);
}

// A quad the software renderer turns into a copy that scales or flips its texture:
// upright on screen, and not one texel a pixel at a whole-pixel position.
bool DrawnAsScaledCopy(const DrawVertex* c, const Texture* texture) {
    AxisQuad q;
    if (!MatchAxisQuad(c, &q)) return false;  // turned: the triangle filler draws it
    const float sw = (q.u1 - q.u0) * float(texture->Width()), sh = (q.v1 - q.v0) * float(texture->Height());
    const bool whole = std::fabs(q.left - std::round(q.left)) < 0.01f && std::fabs(q.top - std::round(q.top)) < 0.01f;
    const bool oneToOne = std::fabs((q.right - q.left) - sw) < 0.01f && std::fabs((q.bottom - q.top) - sh) < 0.01f;
    return !(whole && oneToOne);
}

// Opaque primitives smaller than this hide too little to be looked for.
constexpr int64_t kMinCoverArea = 32 * 32;
constexpr uint32_t kOldBit = 0x80000000u;

uint32_t PackClearColor(Color c) {
    auto b = [](float f) { return uint32_t(std::lround(Clamp01(f) * 255.0f)); };
    return b(c.r) | b(c.g) << 8 | b(c.b) << 16 | b(c.a) << 24;
}
}  // namespace

uint64_t DamageTracker::Mix(uint64_t h, uint64_t value) { return DamageMix(h, value); }

void DamageTracker::Collect(const DrawList& list, int width, int height) {
    now_.clear();
    const auto& commands = list.Commands();
    commandBounds_.assign(commands.size(), ClipRect{});
    const DrawVertex* verts = list.Vertices().data();
    const int* idx = list.Indices().data();
    const ClipRect screen{0, 0, width, height};
    for (size_t ci = 0; ci < commands.size(); ++ci) {
        const DrawCommand& c = commands[ci];
        if (c.indexCount == 0 || (c.clipped && c.clip.Empty())) continue;
        const ClipRect area = c.clipped ? c.clip.Intersect(screen) : screen;
        if (area.Empty()) continue;
        uint64_t h = DamageMix(0x5bd1e995u, uint64_t(reinterpret_cast<uintptr_t>(c.texture)));
        h = DamageMix(h, c.texture ? c.texture->Version() : 0);
        h = DamageMix(h, c.clipped ? uint64_t(uint32_t(c.clip.x)) | uint64_t(uint32_t(c.clip.y)) << 32 : 1);
        h = DamageMix(h, c.clipped ? uint64_t(uint32_t(c.clip.w)) | uint64_t(uint32_t(c.clip.h)) << 32 : 1);
        const DrawVertex* v = verts + c.firstVertex;
        ClipRect all;
        if (IsQuadRun(idx + c.firstIndex, c.vertexCount, c.indexCount)) {
            const uint64_t* joined = settings_.joinedPrints ? settings_.joinedPrints(c, v) : nullptr;
            for (uint32_t q = 0; q < c.vertexCount / 4; ++q) {
                const DrawVertex* quad = v + q * 4;
                Primitive p;
                p.bounds = PrimitiveBounds(quad, 4, area);
                if (p.bounds.Empty()) continue;
                p.hash = h;
                uint64_t drawn = joined ? joined[q] : 0;
                if (!drawn && settings_.drawnPrint) drawn = settings_.drawnPrint(quad, c.texture);
                if (drawn)
                    p.hash = DamageMix(p.hash, drawn);
                else
                    for (int k = 0; k < 4; ++k) p.hash = DamageMixVertex(p.hash, quad[k]);
                p.opaque = OpaquePixels(quad, c.texture, area);
                if (RectArea(p.opaque) < kMinCoverArea) p.opaque = {};
                p.whole = settings_.wholeScaledQuads && c.texture && DrawnAsScaledCopy(quad, c.texture) &&
                          !(settings_.cutsExactly && settings_.cutsExactly(quad, c.texture));
                all = RectUnion(all, p.bounds);
                now_.push_back(p);
            }
        } else {
            Primitive p;
            p.bounds = PrimitiveBounds(v, c.vertexCount, area);
            if (p.bounds.Empty()) continue;
            p.hash = DamageMix(h, c.vertexCount);
            for (uint32_t k = 0; k < c.vertexCount; ++k) p.hash = DamageMixVertex(p.hash, v[k]);
            const int* ci0 = idx + c.firstIndex;
            for (uint32_t k = 0; k + 1 < c.indexCount; k += 2)
                p.hash = DamageMix(p.hash, uint64_t(uint32_t(ci0[k])) | uint64_t(uint32_t(ci0[k + 1])) << 32);
            if (c.indexCount % 2) p.hash = DamageMix(p.hash, uint32_t(ci0[c.indexCount - 1]));
            p.whole = settings_.wholeTexturedRuns && c.texture;
            all = p.bounds;
            now_.push_back(p);
        }
        commandBounds_[ci] = all;
    }
}

void DamageTracker::Mark(const ClipRect& r) {
    if (r.Empty()) return;
    // Merged into the last rectangle when they touch, which is the common case of the
    // neighbouring primitives of one changed thing; Update merges the rest.
    if (!raw_.empty() && RectsTouch(raw_.back(), r) &&
        RectArea(RectUnion(raw_.back(), r)) <= RectArea(raw_.back()) + RectArea(r) + 32 * 32) {
        raw_.back() = RectUnion(raw_.back(), r);
        return;
    }
    raw_.push_back(r);
}

bool DamageTracker::HiddenLater(const std::vector<Primitive>& prims, const std::vector<uint32_t>& covers,
                                size_t i) const {
    const ClipRect& b = prims[i].bounds;
    for (auto it = std::upper_bound(covers.begin(), covers.end(), uint32_t(i)); it != covers.end(); ++it)
        if (prims[*it].opaque.Contains(b)) return true;
    return false;
}

void DamageTracker::MakeFull() {
    full_ = true;
    rects_.clear();
    if (width_ > 0 && height_ > 0) rects_.push_back({0, 0, width_, height_});
}

namespace {
// Adds `r` to `rects`, merged with each one it touches when that costs no more area
// than drawing both apart (a little slack for a pass of its own); then the cheapest pair
// merged while there are more than `max`. Overlapping rectangles kept apart are both
// drawn: the same pixels, twice.
void AddDamageRect(std::vector<ClipRect>& rects, ClipRect r, int max) {
    constexpr int64_t kPassSlack = 32 * 32;
    for (size_t k = 0; k < rects.size();) {
        if (RectsTouch(rects[k], r) &&
            RectArea(RectUnion(r, rects[k])) <= RectArea(r) + RectArea(rects[k]) + kPassSlack) {
            r = RectUnion(r, rects[k]);
            rects[k] = rects.back();
            rects.pop_back();
            k = 0;
        } else {
            ++k;
        }
    }
    rects.push_back(r);
    while (int(rects.size()) > std::max(1, max)) {
        size_t a = 0, b = 1;
        int64_t best = 0;
        bool first = true;
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                const int64_t grow = RectArea(RectUnion(rects[i], rects[j])) - RectArea(rects[i]) - RectArea(rects[j]);
                if (first || grow < best) {
                    best = grow;
                    a = i;
                    b = j;
                    first = false;
                }
            }
        const ClipRect merged = RectUnion(rects[a], rects[b]);
        rects.erase(rects.begin() + std::ptrdiff_t(b));
        rects.erase(rects.begin() + std::ptrdiff_t(a));
        AddDamageRect(rects, merged, max);
    }
}
}  // namespace

void DamageTracker::Widen() {
    if (!settings_.wholeScaledQuads && !settings_.wholeTexturedRuns) return;
    for (bool grew = true; grew;) {
        grew = false;
        for (const Primitive& p : now_) {
            if (!p.whole) continue;
            for (ClipRect& r : rects_)
                if (RectsOverlap(r, p.bounds) && !r.Contains(p.bounds)) {
                    r = RectUnion(r, p.bounds);
                    grew = true;
                }
        }
        if (!grew) break;
        raw_.assign(rects_.begin(), rects_.end());
        rects_.clear();
        for (const ClipRect& r : raw_) AddDamageRect(rects_, r, settings_.maxRects);
    }
}

void DamageTracker::Update(const DrawList& list, Color clear, int width, int height) {
    Collect(list, width, height);
    rects_.clear();
    raw_.clear();
    full_ = false;
    const uint32_t packed = PackClearColor(clear);
    const bool same = valid_ && width == width_ && height == height_ && packed == clear_;
    width_ = width;
    height_ = height;
    clear_ = packed;
    valid_ = true;
    if (!same) {
        MakeFull();
        std::swap(old_, now_);
        return;
    }
    // Equal ends first: most frames change a few primitives in the middle, or none.
    const size_t n = old_.size(), m = now_.size();
    size_t p = 0, s = 0;
    while (p < n && p < m && old_[p].hash == now_[p].hash) ++p;
    while (s < n - p && s < m - p && old_[n - 1 - s].hash == now_[m - 1 - s].hash) ++s;
    const size_t oEnd = n - s, nEnd = m - s;
    if (p < oEnd || p < nEnd) {
        // Where each fingerprint comes next, to match the two sequences in order: of
        // two primitives that differ, the one whose partner is nearer is kept and the
        // other marked.
        auto build = [](std::vector<std::pair<uint64_t, uint32_t>>& index, const std::vector<Primitive>& prims,
                        size_t from, size_t to) {
            index.clear();
            for (size_t i = from; i < to; ++i) index.emplace_back(prims[i].hash, uint32_t(i));
            std::sort(index.begin(), index.end());
        };
        build(oldIndex_, old_, p, oEnd);
        build(nowIndex_, now_, p, nEnd);
        constexpr size_t kNone = ~size_t(0);
        auto next = [](const std::vector<std::pair<uint64_t, uint32_t>>& index, uint64_t hash, size_t from) {
            auto it = std::lower_bound(index.begin(), index.end(), std::make_pair(hash, uint32_t(from)));
            return it != index.end() && it->first == hash ? size_t(it->second) : kNone;
        };
        size_t i = p, j = p;
        unmatched_.clear();
        oldGone_.assign(n, 0);
        nowNew_.assign(m, 0);
        auto gone = [&](size_t k) {
            unmatched_.push_back(uint32_t(k) | kOldBit);
            oldGone_[k] = 1;
        };
        auto added = [&](size_t k) {
            unmatched_.push_back(uint32_t(k));
            nowNew_[k] = 1;
        };
        while (i < oEnd && j < nEnd) {
            if (old_[i].hash == now_[j].hash) {
                ++i;
                ++j;
                continue;
            }
            const size_t k = next(nowIndex_, old_[i].hash, j);
            const size_t l = next(oldIndex_, now_[j].hash, i);
            if (k == kNone || (l != kNone && l - i < k - j))
                gone(i++);
            else
                added(j++);
        }
        for (; i < oEnd; ++i) gone(i);
        for (; j < nEnd; ++j) added(j);
        const size_t unmatched = unmatched_.size();
        // What a later opaque primitive of both frames hides changed no pixel: its old
        // place showed that primitive, and so does its new one.
        auto covers = [](std::vector<uint32_t>& out, const std::vector<Primitive>& prims,
                         const std::vector<uint8_t>& changed) {
            out.clear();
            for (size_t k = 0; k < prims.size(); ++k)
                if (!changed[k] && !prims[k].opaque.Empty()) out.push_back(uint32_t(k));
        };
        covers(oldCovers_, old_, oldGone_);
        covers(nowCovers_, now_, nowNew_);
        for (uint32_t u : unmatched_) {
            const bool wasOld = (u & kOldBit) != 0;
            const size_t k = u & ~kOldBit;
            if (wasOld ? HiddenLater(old_, oldCovers_, k) : HiddenLater(now_, nowCovers_, k)) continue;
            Mark(wasOld ? old_[k].bounds : now_[k].bounds);
        }
        // Most of the frame is new (another screen): merging would end at the whole
        // target anyway.
        if (unmatched > 64 && unmatched * 4 > (n + m) * 3) {
            MakeFull();
        } else {
            for (const ClipRect& r : raw_) AddDamageRect(rects_, r, settings_.maxRects);
            Widen();
            int64_t area = 0;
            for (const ClipRect& r : rects_) area += RectArea(r);
            if (double(area) > double(settings_.fullShare) * double(width) * double(height)) MakeFull();
        }
    }
    std::swap(old_, now_);
}

}  // namespace engine
