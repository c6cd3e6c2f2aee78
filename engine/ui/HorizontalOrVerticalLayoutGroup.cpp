/*
 * Measures and places children one after the other along a main axis chosen by IsVertical, and
 * independently across it. Both methods read a child's size as Preferred on an axis the group
 * controls and as Effective otherwise, except that SetLayout gives a controlled child the full
 * breadth when force-expand is set across the axis. They share the pass's LayoutContext, so
 * preferred sizes measured for a parent are reused when the children are placed.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "engine/ui/internal/LayoutRebuilder.h"

namespace engine {

namespace {
float Axis(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

Vec2 HorizontalOrVerticalLayoutGroup::ComputePreferred(LayoutContext& ctx) {
    int main = IsVertical() ? 1 : 0;
    int cross = 1 - main;
    bool controlMain = main == 0 ? childControlWidth : childControlHeight;
    bool controlCross = cross == 0 ? childControlWidth : childControlHeight;
    auto kids = LayoutChildren();
    float sum = 0, widest = 0;
    for (RectTransform* k : kids) {
        sum += Axis(controlMain ? ctx.Preferred(*k) : ctx.Effective(*k), main);
        widest = std::max(widest, Axis(controlCross ? ctx.Preferred(*k) : ctx.Effective(*k), cross));
    }
    if (!kids.empty()) sum += spacing * float(kids.size() - 1);
    float padMain = float(main == 0 ? padding.Horizontal() : padding.Vertical());
    float padCross = float(cross == 0 ? padding.Horizontal() : padding.Vertical());
    Vec2 out;
    (main == 0 ? out.x : out.y) = sum + padMain;
    (cross == 0 ? out.x : out.y) = widest + padCross;
    return out;
}

void HorizontalOrVerticalLayoutGroup::SetLayout(LayoutContext& ctx) {
    RectTransform* self = rectTransform();
    if (!self) return;
    int main = IsVertical() ? 1 : 0;
    int cross = 1 - main;
    bool control[2] = {childControlWidth, childControlHeight};
    bool expand[2] = {childForceExpandWidth, childForceExpandHeight};
    Vec2 align = AnchorFractions(childAlignment);
    float pad[2] = {float(padding.Horizontal()), float(padding.Vertical())};
    float padStart[2] = {float(padding.left), float(padding.top)};
    Vec2 size = self->Size();
    auto kids = LayoutChildren();
    if (reverseArrangement) std::reverse(kids.begin(), kids.end());
    if (kids.empty()) return;

    // Across the axis: each child on its own.
    float availCross = Axis(size, cross) - pad[cross];
    for (RectTransform* k : kids) {
        float s;
        if (control[cross])
            s = expand[cross] ? availCross : Axis(ctx.Preferred(*k), cross);
        else
            s = Axis(ctx.Effective(*k), cross);
        SetChildAlongAxis(*k, cross, padStart[cross] + (availCross - s) * Axis(align, cross), s);
    }

    // Along the axis: slots one after the other.
    std::vector<float> sizes;
    // The early return above matters here: size() - 1 would wrap round for an empty list.
    float total = spacing * float(kids.size() - 1);
    for (RectTransform* k : kids) {
        sizes.push_back(Axis(control[main] ? ctx.Preferred(*k) : ctx.Effective(*k), main));
        total += sizes.back();
    }
    float availMain = Axis(size, main) - pad[main];
    float extra = availMain - total;
    float share = (expand[main] && extra > 0) ? extra / float(kids.size()) : 0;
    // Shared spare space leaves nothing to align; otherwise the row as a whole is shifted, and a
    // negative extra makes it spill over, evenly on both sides when centred.
    float pos = padStart[main] + (share > 0 ? 0 : extra * Axis(align, main));
    for (size_t i = 0; i < kids.size(); ++i) {
        // Three children of 50 with spacing 10 in 230 leave 60 spare: with force-expand the slots
        // are 70 and start at 0, 80 and 160 past the padding. A controlled child fills its slot;
        // another keeps its 50 and is aligned inside it.
        float slot = sizes[i] + share;
        float s = control[main] ? slot : sizes[i];
        SetChildAlongAxis(*kids[i], main, pos + (slot - s) * Axis(align, main), s);
        pos += slot + spacing;
    }
}

}  // namespace engine
