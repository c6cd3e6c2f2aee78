/*
 * Places children in equal cells by turning a child's index into a column and a row. GridSize
 * settles the counts from the constraint or from the room in the current rectangle;
 * ComputePreferred turns them into a wanted size, and SetLayout trims them to the cells in use,
 * aligns that block and writes the child rectangles. Children are taken in the order
 * LayoutChildren returns them.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/internal/LayoutRebuilder.h"

namespace engine {

void GridLayoutGroup::GridSize(int count, int& columns, int& rows) const {
    RectTransform* self = rectTransform();
    Vec2 size = self ? self->Size() : Vec2{};
    int fixed = std::max(1, constraintCount);
    // n cells need n * cell + (n - 1) * gap, so n is at most (space + gap) / (cell + gap). With
    // space 320, cell 100 and gap 10 that is 330 / 110 = 3; the 0.001 keeps float rounding from
    // turning an exact fit into 2.
    auto fit = [](float space, float cell, float gap) {
        return std::max(1, int(std::floor((space + gap + 0.001f) / (cell + gap))));
    };
    switch (constraint) {
        case Constraint::FixedColumnCount:
            columns = fixed;
            // Rounds up, so a part-filled row counts: 7 children in 3 columns give 9 / 3 = 3 rows.
            rows = (count + columns - 1) / columns;
            break;
        case Constraint::FixedRowCount:
            rows = fixed;
            columns = (count + rows - 1) / rows;
            break;
        case Constraint::Flexible:
        default:
            if (startAxis == StartAxis::Horizontal) {
                columns = fit(size.x - float(padding.Horizontal()), cellSize.x, spacing.x);
                rows = (count + columns - 1) / columns;
            } else {
                rows = fit(size.y - float(padding.Vertical()), cellSize.y, spacing.y);
                columns = (count + rows - 1) / rows;
            }
            break;
    }
    rows = std::max(rows, count > 0 ? 1 : 0);
}

Vec2 GridLayoutGroup::ComputePreferred(LayoutContext& /*ctx*/) {
    int n = int(LayoutChildren().size());
    int cols = 0, rows = 0;
    GridSize(n, cols, rows);
    // A flexible grid prefers to be about square; its height follows its current width.
    if (constraint == Constraint::Flexible && startAxis == StartAxis::Horizontal)
        cols = std::max(1, int(std::ceil(std::sqrt(float(n)))));
    auto span = [](int cells, float cell, float gap) {
        return cells > 0 ? float(cells) * cell + float(cells - 1) * gap : 0.0f;
    };
    return {float(padding.Horizontal()) + span(cols, cellSize.x, spacing.x),
            float(padding.Vertical()) + span(rows, cellSize.y, spacing.y)};
}

void GridLayoutGroup::SetLayout(LayoutContext& /*ctx*/) {
    RectTransform* self = rectTransform();
    if (!self) return;
    auto kids = LayoutChildren();
    int n = int(kids.size());
    if (n == 0) return;
    int cols = 0, rows = 0;
    GridSize(n, cols, rows);
    int perMain = startAxis == StartAxis::Horizontal ? cols : rows;
    int actualX, actualY;
    if (startAxis == StartAxis::Horizontal) {
        // Alignment works on the cells in use: with room for 7 columns but 3 children, the block
        // is 3 wide. n is at least 1 here, which std::clamp needs for its bounds to be in order.
        actualX = std::clamp(cols, 1, n);
        actualY = std::clamp(rows, 1, (n + perMain - 1) / perMain);
    } else {
        actualY = std::clamp(rows, 1, n);
        actualX = std::clamp(cols, 1, (n + perMain - 1) / perMain);
    }
    Vec2 size = self->Size();
    Vec2 align = AnchorFractions(childAlignment);
    float needX = float(actualX) * cellSize.x + float(actualX - 1) * spacing.x;
    float needY = float(actualY) * cellSize.y + float(actualY - 1) * spacing.y;
    float startX = float(padding.left) + (size.x - float(padding.Horizontal()) - needX) * align.x;
    float startY = float(padding.top) + (size.y - float(padding.Vertical()) - needY) * align.y;
    int corner = static_cast<int>(startCorner);
    for (int i = 0; i < n; ++i) {
        int x, y;
        if (startAxis == StartAxis::Horizontal) {
            x = i % perMain;
            y = i / perMain;
        } else {
            x = i / perMain;
            y = i % perMain;
        }
        // Odd corners are the right-hand ones, and 2 and 3 the lower ones; mirroring the index
        // within the used block makes the fill start there. In 3 columns, x = 0 becomes 2.
        if (corner % 2 == 1) x = actualX - 1 - x;
        if (corner / 2 == 1) y = actualY - 1 - y;
        SetChildAlongAxis(*kids[size_t(i)], 0, startX + (cellSize.x + spacing.x) * float(x), cellSize.x);
        SetChildAlongAxis(*kids[size_t(i)], 1, startY + (cellSize.y + spacing.y) * float(y), cellSize.y);
    }
}

}  // namespace engine
