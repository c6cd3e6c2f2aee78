#pragma once
// Base of the layout groups: places the active children of its object (those not
// ignoring layout) inside its rectangle less the padding. Children are anchored to the
// top-left corner and placed from there.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/TextLayout.h"

namespace engine {

class LayoutContext;
class RectTransform;

// x: 0 left .. 1 right; y: 0 top .. 1 bottom.
inline Vec2 AnchorFractions(TextAlignment a) {
    int i = static_cast<int>(a);
    return {float(i % 3) * 0.5f, float(i / 3) * 0.5f};
}

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    constexpr int Horizontal() const { return left + right; }
    constexpr int Vertical() const { return top + bottom; }
};

class LayoutGroup : public Component {
public:
    LayoutGroup();
    ~LayoutGroup() override;

    RectOffset padding;
    TextAlignment childAlignment = TextAlignment::UpperLeft;

    virtual Vec2 ComputePreferred(LayoutContext& ctx) = 0;
    virtual void SetLayout(LayoutContext& ctx) = 0;

    std::vector<RectTransform*> LayoutChildren() const;
    RectTransform* rectTransform() const;

protected:
    // Places a child `pos` from the left (axis 0) or top (axis 1) edge with that size.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
};

}  // namespace engine
