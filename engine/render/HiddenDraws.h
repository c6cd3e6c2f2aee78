#pragma once
// What a frame need not draw: quads and commands wholly behind a later opaque quad,
// and the clear when such a quad covers the whole target. An opaque quad is an upright
// rectangle of one colour at full alpha, with no picture or a picture without a
// transparent pixel (Texture::Opaque); it hides the pixels whose centres it covers
// (AxisQuad), which is what any back-end draws of it; a picture with a large opaque
// part (Texture::OpaqueBox) hides what that part covers, less a pixel of the picture
// at its inner edges for smoothing. Skipping what it hides changes no pixel.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

class Texture;

// The pixels an upright quad of one colour at full alpha surely paints with an opaque
// pixel of its picture (all of it for a fill), within `bounds`; empty when none.
ClipRect OpaquePixels(const DrawVertex* corners, const Texture* texture, const ClipRect& bounds);

class HiddenDraws {
public:
    // Works out what `list` hides on a width x height target. The answers below hold
    // for this list's commands until the next call.
    void Find(const DrawList& list, int width, int height);
    // Nothing hidden (until the next Find).
    void Reset() {
        base_ = nullptr;
        count_ = 0;
        clearHidden_ = false;
        hiddenCount_ = 0;
    }
    bool ClearHidden() const { return clearHidden_; }
    // The whole command is hidden.
    bool CommandHidden(const DrawCommand& c) const { return State(c) == kHidden; }
    // Some of its quads are hidden (commands made of quads only).
    bool SomeHidden(const DrawCommand& c) const { return State(c) == kSome; }
    // Quad q (vertices 4q to 4q+3) of a command made of quads.
    bool QuadHidden(const DrawCommand& c, uint32_t q) const;
    // Of a large quad that is not hidden: the part of it (in target pixels) a later
    // opaque quad covers, when that is a good part of it; null otherwise. Drawing only the rest
    // of it draws the same picture.
    const ClipRect* QuadCover(const DrawCommand& c, uint32_t q) const;
    // Quads and other commands hidden in the last list, for tests and measurements.
    size_t HiddenCount() const { return hiddenCount_; }

private:
    enum : uint8_t { kDrawn = 0, kHidden = 1, kSome = 2 };
    uint8_t State(const DrawCommand& c) const;
    bool Covered(const ClipRect& area) const;
    ClipRect LargestCover(const ClipRect& area) const;
    void AddOccluder(const ClipRect& r);
    const DrawCommand* base_ = nullptr;
    size_t count_ = 0;
    std::vector<uint8_t> state_;       // per command
    std::vector<uint32_t> firstQuad_;  // per command: its first entry in quadHidden_
    std::vector<uint8_t> quadHidden_;  // per quad of commands made of quads
    std::vector<ClipRect> quadCover_;  // per quad: what covers most of it, or empty
    std::vector<ClipRect> occluders_;  // the largest opaque rectangles seen so far
    bool clearHidden_ = false;
    size_t hiddenCount_ = 0;
};

}  // namespace engine
