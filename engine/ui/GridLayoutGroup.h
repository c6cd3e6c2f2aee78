#pragma once
// Children in cells of one size, filled row by row (or column by column) from a start
// corner; the number of columns follows the width, or is fixed by the constraint.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class StartAxis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    StartAxis startAxis = StartAxis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    Vec2 ComputePreferred(LayoutContext& ctx) override;
    void SetLayout(LayoutContext& ctx) override;

    // Columns and rows for `count` children in the current rectangle.
    void GridSize(int count, int& columns, int& rows) const;
};

}  // namespace engine
