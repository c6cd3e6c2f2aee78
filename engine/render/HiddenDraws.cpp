#include "engine/render/HiddenDraws.h"

#include <algorithm>

#include "engine/render/AxisQuad.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {
// Rectangles smaller than this hide too little to be worth testing against.
constexpr long kMinOccluderArea = 32 * 32;
constexpr size_t kMaxOccluders = 16;

// A quad partly covered is drawn in pieces around the cover when that saves this
// much, and a quarter of it at least.
constexpr long kMinPartArea = 128 * 128;

long Area(const ClipRect& r) { return r.Empty() ? 0 : long(r.w) * long(r.h); }

// The pixels of an upright quad that show only the opaque part of its picture. A
// smoothed pixel takes in the picture's pixels around the point it samples, so the
// part is narrowed by one picture pixel where it ends inside the picture.
ClipRect OpaquePart(const AxisQuad& a, const Texture::PixelBox& box, const Texture* texture) {
    if (!texture) return a.pixels;
    const float tw = float(texture->Width()), th = float(texture->Height());
    auto span = [](float q0, float q1, float t0, float t1, float size, int b0, int b1, float* s0, float* s1) {
        // Picture coordinates of the quad's two edges, and the opaque run inside them.
        const float p0 = t0 * size, p1 = t1 * size;
        const float o0 = float(b0) + (b0 > 0 ? 1.0f : 0.0f), o1 = float(b1) - (float(b1) < size ? 1.0f : 0.0f);
        if (o1 <= o0 || p0 == p1) return false;
        auto at = [&](float p) { return q0 + (p - p0) / (p1 - p0) * (q1 - q0); };
        float e0 = at(o0), e1 = at(o1);
        if (e0 > e1) std::swap(e0, e1);
        *s0 = std::max(e0, q0);
        *s1 = std::min(e1, q1);
        return *s1 > *s0;
    };
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    if (!span(a.left, a.right, a.u0, a.u1, tw, box.x0, box.x1, &x0, &x1) ||
        !span(a.top, a.bottom, a.v0, a.v1, th, box.y0, box.y1, &y0, &y1))
        return {};
    const int l = SnapEdge(x0), t = SnapEdge(y0);
    return {l, t, SnapEdge(x1) - l, SnapEdge(y1) - t};
}
}  // namespace

ClipRect OpaquePixels(const DrawVertex* corners, const Texture* texture, const ClipRect& bounds) {
    const Texture::PixelBox box = texture ? texture->OpaqueBox() : Texture::PixelBox{0, 0, 1, 1};  // a fill
    AxisQuad a;
    if (box.Empty() || corners[0].a != 255 || !MatchAxisQuad(corners, &a) || !a.oneColor) return {};
    return OpaquePart(a, box, texture).Intersect(bounds);
}

uint8_t HiddenDraws::State(const DrawCommand& c) const {
    if (!base_ || &c < base_ || &c >= base_ + count_) return kDrawn;
    return state_[size_t(&c - base_)];
}

bool HiddenDraws::QuadHidden(const DrawCommand& c, uint32_t q) const {
    const uint8_t s = State(c);
    if (s != kSome) return s == kHidden;
    return quadHidden_[firstQuad_[size_t(&c - base_)] + q] != 0;
}

const ClipRect* HiddenDraws::QuadCover(const DrawCommand& c, uint32_t q) const {
    if (State(c) == kHidden || !base_ || &c < base_ || &c >= base_ + count_) return nullptr;
    const ClipRect& r = quadCover_[firstQuad_[size_t(&c - base_)] + q];
    return r.Empty() ? nullptr : &r;
}

ClipRect HiddenDraws::LargestCover(const ClipRect& area) const {
    ClipRect best;
    for (const ClipRect& o : occluders_) {
        const ClipRect part = o.Intersect(area);
        if (Area(part) > Area(best)) best = part;
    }
    return best;
}

bool HiddenDraws::Covered(const ClipRect& area) const {
    if (area.Empty()) return true;  // off the target or outside its clip: nothing shows
    for (const ClipRect& o : occluders_)
        if (o.Contains(area)) return true;
    return false;
}

void HiddenDraws::AddOccluder(const ClipRect& r) {
    const long area = Area(r);
    if (area < kMinOccluderArea) return;
    if (occluders_.size() < kMaxOccluders) {
        occluders_.push_back(r);
        return;
    }
    auto smallest = std::min_element(occluders_.begin(), occluders_.end(),
                                     [](const ClipRect& a, const ClipRect& b) { return Area(a) < Area(b); });
    if (Area(*smallest) < area) *smallest = r;
}

void HiddenDraws::Find(const DrawList& list, int width, int height) {
    const auto& commands = list.Commands();
    const DrawVertex* verts = list.Vertices().data();
    const int* idx = list.Indices().data();
    base_ = commands.data();
    count_ = commands.size();
    state_.assign(count_, kDrawn);
    firstQuad_.assign(count_, 0);
    quadHidden_.clear();
    quadCover_.clear();
    occluders_.clear();
    hiddenCount_ = 0;
    const ClipRect screen{0, 0, width, height};
    // Room for every quad first, so the walk back to front can fill it in place.
    for (size_t i = 0; i < count_; ++i) {
        const DrawCommand& c = commands[i];
        firstQuad_[i] = uint32_t(quadHidden_.size());
        if (IsQuadRun(idx + c.firstIndex, c.vertexCount, c.indexCount))
            quadHidden_.resize(quadHidden_.size() + c.vertexCount / 4, 0);
    }
    quadCover_.assign(quadHidden_.size(), ClipRect{});
    for (size_t i = count_; i-- > 0;) {
        const DrawCommand& c = commands[i];
        if (c.indexCount == 0) continue;
        const ClipRect bounds = c.clipped ? c.clip.Intersect(screen) : screen;
        const DrawVertex* v = verts + c.firstVertex;
        // Its room in quadHidden_ says whether it is made of quads (a run has one at least).
        const uint32_t quads =
            uint32_t((i + 1 < count_ ? size_t(firstQuad_[i + 1]) : quadHidden_.size()) - firstQuad_[i]);
        if (quads == 0) {
            if (Covered(OuterPixels(v, c.vertexCount).Intersect(bounds))) {
                state_[i] = kHidden;
                ++hiddenCount_;
            }
            continue;
        }
        uint32_t hidden = 0;
        for (uint32_t q = quads; q-- > 0;) {
            const DrawVertex* corners = v + q * 4;
            const ClipRect area = OuterPixels(corners, 4).Intersect(bounds);
            if (Covered(area)) {
                quadHidden_[firstQuad_[i] + q] = 1;
                ++hidden;
                continue;
            }
            if (Area(area) >= kMinPartArea) {
                const ClipRect part = LargestCover(area);
                if (Area(part) >= std::max(kMinPartArea, Area(area) / 4)) quadCover_[firstQuad_[i] + q] = part;
            }
            AddOccluder(OpaquePixels(corners, c.texture, bounds));
        }
        hiddenCount_ += hidden;
        if (hidden == quads)
            state_[i] = kHidden;
        else if (hidden > 0)
            state_[i] = kSome;
    }
    clearHidden_ = Covered(screen);
}

}  // namespace engine
