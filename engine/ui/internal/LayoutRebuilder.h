#pragma once
// Runs layout over a branch: sizes are computed bottom-up (a group's preferred size
// from its children's), then groups and size fitters apply them top-down, so nested
// groups and a fitted scroll content come out right in one pass.
#include <unordered_map>

#include "engine/core/Math.h"

namespace engine {

class RectTransform;

class LayoutContext {
public:
    // The size the object asks for: a LayoutElement's preferred size, else its layout
    // group's, else its graphic's (sprite or text size), else 0.
    Vec2 Preferred(RectTransform& rt);
    // Minimum size: the LayoutElement's minimum, else the preferred size.
    Vec2 Minimum(RectTransform& rt);
    // The size a group that does not control the child uses: the rectangle's, or the
    // preferred size on axes where the child fits itself.
    Vec2 Effective(RectTransform& rt);

private:
    std::unordered_map<const RectTransform*, Vec2> preferred_;
};

class LayoutRebuilder {
public:
    static void Rebuild(RectTransform& root);
};

}  // namespace engine
