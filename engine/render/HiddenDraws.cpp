#include "engine/render/HiddenDraws.h"

#include <algorithm>

#include "engine/render/AxisQuad.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {
// Rectangles smaller than this hide too little to be worth testing against.
constexpr long kMinOccluderArea = 32 * 32;
constexpr size_t kMaxOccluders = 16;

long Area(const ClipRect& r) { return r.Empty() ? 0 : long(r.w) * long(r.h); }
bool Contains(const ClipRect& outer, const ClipRect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}
}  // namespace

uint8_t HiddenDraws::State(const DrawCommand& c) const {
    if (!base_ || &c < base_ || &c >= base_ + count_) return kDrawn;
    return state_[size_t(&c - base_)];
}

bool HiddenDraws::QuadHidden(const DrawCommand& c, uint32_t q) const {
    const uint8_t s = State(c);
    if (s != kSome) return s == kHidden;
    return quadHidden_[firstQuad_[size_t(&c - base_)] + q] != 0;
}

bool HiddenDraws::Covered(const ClipRect& area) const {
    if (area.Empty()) return true;  // off the target or outside its clip: nothing shows
    for (const ClipRect& o : occluders_)
        if (Contains(o, area)) return true;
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
    for (size_t i = count_; i-- > 0;) {
        const DrawCommand& c = commands[i];
        if (c.indexCount == 0) continue;
        const ClipRect bounds = c.clipped ? c.clip.Intersect(screen) : screen;
        const DrawVertex* v = verts + c.firstVertex;
        if (!IsQuadRun(idx + c.firstIndex, c.vertexCount, c.indexCount)) {
            if (Covered(OuterPixels(v, c.vertexCount).Intersect(bounds))) {
                state_[i] = kHidden;
                ++hiddenCount_;
            }
            continue;
        }
        const bool opaquePicture = !c.texture || c.texture->Opaque();
        const uint32_t quads = c.vertexCount / 4;
        uint32_t hidden = 0;
        for (uint32_t q = quads; q-- > 0;) {
            const DrawVertex* corners = v + q * 4;
            if (Covered(OuterPixels(corners, 4).Intersect(bounds))) {
                quadHidden_[firstQuad_[i] + q] = 1;
                ++hidden;
                continue;
            }
            AxisQuad a;
            if (opaquePicture && corners[0].a == 255 && MatchAxisQuad(corners, &a) && a.oneColor)
                AddOccluder(a.pixels.Intersect(bounds));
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
