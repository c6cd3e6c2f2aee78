#pragma once
// Which parts of the target a frame changed, found by comparing its DrawList with the
// one drawn before. Each list is cut into primitives (every quad of a command made of
// quads; any other command as one run of triangles) with a fingerprint (texture and its
// version, clip, every vertex) and on-screen bounds. The two sequences are matched in
// order; what has no partner (added, removed, moved, recoloured, re-textured, clipped
// differently, or drawn in another order) marks its old and new bounds, unless a later
// opaque primitive present in both frames hides them. A pixel outside those bounds is
// covered by the same primitives in the same order in both frames, or shows the same
// opaque primitive drawn over them, so it is unchanged. The marks merge into a few rectangles; a first frame, a size or
// clear colour change, Invalidate(), or damage over most of the target gives one full-target rectangle instead.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

struct DamageSettings {
    // What a back-end samples differently when a clip rectangle cuts it is redrawn
    // whole: a rectangle that touches one grows to hold all of it. SDL's software
    // renderer draws an upright textured quad as a copy that scales or mirrors its
    // picture (when it is not one texel a pixel at a whole-pixel position), and may do
    // so inside any textured run of triangles.
    bool wholeScaledQuads = false;
    bool wholeTexturedRuns = false;
    // Asked of each such scaled quad when set: true when the back-end will draw it from
    // a copy made at its drawn size (or as a fill), which a clip cuts exactly, so it
    // need not be redrawn whole.
    std::function<bool(const DrawVertex* corners, const Texture* texture)> cutsExactly;
    // Asked of each quad when set: a fingerprint of what the back-end will draw of it
    // (the pixels it covers, the part of the picture, its colour), or 0 when its pixels
    // depend on the vertices themselves. A quad that drifts by less than a pixel then
    // changes nothing until it lands on other pixels.
    std::function<uint64_t(const DrawVertex* corners, const Texture* texture)> drawnPrint;
    // Asked of each command of quads when set: for each of its quads, a fingerprint of
    // the picture it is drawn in when the back-end joins it with its neighbours into one
    // (a panel's slices), standing for its drawnPrint, or 0; null when none is joined.
    std::function<const uint64_t*(const DrawCommand& command, const DrawVertex* vertices)> joinedPrints;
    int maxRects = 8;
    // Above this share of the target's area the whole target is redrawn.
    float fullShare = 0.6f;
};
inline DamageSettings DefaultDamageSettings() { return {}; }

class DamageTracker {
public:
    explicit DamageTracker(DamageSettings settings = DefaultDamageSettings()) : settings_(settings) {}

    // Compares `list` with the list of the last Update and keeps its fingerprints for the
    // next. Afterwards Rects() holds what to redraw (empty: nothing changed).
    void Update(const DrawList& list, Color clear, int width, int height);
    // The next Update redraws everything (a lost or new target, a window exposed).
    void Invalidate() { valid_ = false; }
    const std::vector<ClipRect>& Rects() const { return rects_; }
    bool Full() const { return full_; }
    // Where each command of the last Update's list draws, clip applied (empty: nowhere).
    const std::vector<ClipRect>& CommandBounds() const { return commandBounds_; }
    const DamageSettings& Settings() const { return settings_; }
    void SetSettings(const DamageSettings& s) {
        settings_ = s;
        valid_ = false;
    }

    // Folds `value` into the fingerprint `h` (for a back-end's drawnPrint).
    static uint64_t Mix(uint64_t h, uint64_t value);

    struct Primitive {
        uint64_t hash = 0;
        ClipRect bounds;
        bool whole = false;  // redrawn whole or not at all (see DamageSettings)
        ClipRect opaque;     // the pixels it surely paints opaque (HiddenDraws.h), if many
    };

private:
    void Collect(const DrawList& list, int width, int height);
    void Mark(const ClipRect& r);
    bool HiddenLater(const std::vector<Primitive>& prims, const std::vector<uint32_t>& covers, size_t i) const;
    void Widen();
    void MakeFull();
    DamageSettings settings_;
    bool valid_ = false, full_ = false;
    int width_ = 0, height_ = 0;
    uint32_t clear_ = 0;
    std::vector<Primitive> old_, now_;
    std::vector<ClipRect> rects_, commandBounds_;
    // Work lists kept between frames so a steady frame allocates nothing.
    std::vector<std::pair<uint64_t, uint32_t>> oldIndex_, nowIndex_;
    std::vector<ClipRect> raw_;
    // The frame's unmatched primitives in the order met (old ones with the top bit set),
    // which primitives are unmatched, and the matched ones that hide what lies under them.
    std::vector<uint32_t> unmatched_, oldCovers_, nowCovers_;
    std::vector<uint8_t> oldGone_, nowNew_;
};

}  // namespace engine
