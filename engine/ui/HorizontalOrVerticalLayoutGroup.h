#pragma once
// A row or a column of children with spacing. With childControl the group sets the
// children's sizes (preferred size, or the whole width across the axis with
// childForceExpand); without it children keep their own sizes. childForceExpand along
// the axis shares the spare space out between the children's slots.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false, childControlHeight = false;
    bool childForceExpandWidth = false, childForceExpandHeight = false;
    bool reverseArrangement = false;

    Vec2 ComputePreferred(LayoutContext& ctx) override;
    void SetLayout(LayoutContext& ctx) override;

protected:
    virtual bool IsVertical() const = 0;
};

}  // namespace engine
