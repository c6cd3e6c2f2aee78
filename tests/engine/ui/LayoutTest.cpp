/*
 * Checks where the layout groups and size fitters put their children. A test adds a group to the
 * 300 x 400 panel, adds boxes with Child, calls Run to rebuild the layout and reads the results
 * through FromTopLeft. Settings changed after a Run take effect at the next one, so several tests
 * change a field and run again on the same children.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/internal/LayoutRebuilder.h"

using namespace engine;
using uitest::UiFixture;

namespace {
// A child's rectangle relative to its parent's top-left corner, y growing downwards,
// the way layout numbers are usually written.
Rect FromTopLeft(RectTransform* child) {
    RectTransform* parent = child->ParentRectTransform();
    Rect pr = parent->GetRect();
    auto c = child->GetLocalCorners();
    // Corner 0 is the bottom left and corner 2 the top right, relative to the child's pivot;
    // adding the local position brings them into the space of the parent's rectangle. Rotation and
    // scale are not considered. For a panel top at 200 and a child top at 195, the result is y =
    // 5.
    Vec3 bl = child->LocalPosition() + c[0], tr = child->LocalPosition() + c[2];
    return {bl.x - pr.xMin(), pr.yMax() - tr.y, tr.x - bl.x, tr.y - bl.y};
}
}  // namespace

struct Layout : UiFixture {
    Canvas* canvas = nullptr;
    RectTransform* panel = nullptr;
    void SetUp() override {
        canvas = MakeCanvas("Canvas");
        panel = RT(MakeBox("Panel", &canvas->transform(), {}, {300, 400}, false));
    }
    // The position does not matter, since the group sets it. The size does, except where the group
    // controls it.
    RectTransform* Child(const char* name, Vec2 size) { return RT(MakeBox(name, panel, {}, size)); }
    // Rebuilds from the canvas down at once, without running a frame.
    void Run() { LayoutRebuilder::Rebuild(*canvas->Rect()); }
};

TEST_F(Layout, VerticalColumnWithPaddingSpacingAndAlignment) {
    auto* g = panel->gameObject().AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom. It leaves 300 - 10 - 20 = 270 of width and 400 - 5 =
    // 395 of height for the content.
    g->padding = {10, 20, 5, 0};
    g->spacing = 8;
    auto* a = Child("A", {100, 50});
    auto* b = Child("B", {200, 30});
    auto* skipped = Child("Skipped", {10, 10});
    // Neither this child nor the inactive one below may take up room or spacing, so C must follow
    // straight after B.
    skipped->gameObject().AddComponent<LayoutElement>()->ignoreLayout = true;
    auto* off = Child("Off", {10, 10});
    off->gameObject().SetActive(false);
    auto* c = Child("C", {40, 40});
    Run();
    EXPECT_EQ(FromTopLeft(a), (Rect{10, 5, 100, 50}));
    // 5 + 50 + 8 = 63, and C comes at 63 + 30 + 8 = 101.
    EXPECT_EQ(FromTopLeft(b), (Rect{10, 63, 200, 30}));
    EXPECT_EQ(FromTopLeft(c), (Rect{10, 101, 40, 40}));

    g->childAlignment = TextAlignment::LowerCenter;
    Run();
    // Content 136 high in 395 of room: pushed down by 259; centred across 270 of width.
    EXPECT_EQ(FromTopLeft(a), (Rect{10 + 85, 5 + 259, 100, 50}));
    // C is centred on its own: (270 - 40) / 2 = 115, where A got (270 - 100) / 2 = 85.
    EXPECT_EQ(FromTopLeft(c), (Rect{10 + 115, 101 + 259, 40, 40}));

    // Controlling and expanding the width stretches each child across the column.
    g->childControlWidth = g->childForceExpandWidth = true;
    Run();
    EXPECT_EQ(FromTopLeft(b).width, 270);
    EXPECT_EQ(FromTopLeft(b).x, 10);
}

TEST_F(Layout, HorizontalRowSharesSpareSpaceWhenExpanding) {
    auto* g = panel->gameObject().AddComponent<HorizontalLayoutGroup>();
    g->spacing = 10;
    auto* a = Child("A", {50, 20});
    auto* b = Child("B", {70, 20});
    Run();
    EXPECT_EQ(FromTopLeft(a), (Rect{0, 0, 50, 20}));
    EXPECT_EQ(FromTopLeft(b), (Rect{60, 0, 70, 20}));
    g->childControlWidth = g->childForceExpandWidth = true;
    // Once the group controls the width it starts from preferred widths, so the children state
    // theirs here.
    a->gameObject().AddComponent<LayoutElement>()->preferredWidth = 50;
    b->gameObject().AddComponent<LayoutElement>()->preferredWidth = 70;
    Run();
    // 300 - 10 spacing - 120 preferred = 170 spare, 85 each.
    EXPECT_EQ(FromTopLeft(a), (Rect{0, 0, 135, 20}));
    // B starts after A's 135 plus 10 of spacing and gets 70 + 85 = 155, which ends exactly at the
    // panel's edge, 300.
    EXPECT_EQ(FromTopLeft(b), (Rect{145, 0, 155, 20}));
}

TEST_F(Layout, GridFillsRowsFromTheStartCornerAndFitsTheContent) {
    auto* g = panel->gameObject().AddComponent<GridLayoutGroup>();
    g->cellSize = {80, 60};
    g->spacing = {10, 20};
    g->padding = {5, 5, 10, 10};
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 3;
    std::vector<RectTransform*> cells;
    // The cells' own size of 1 x 1 must give way to cellSize. Seven cells in three columns leave
    // one in the third row.
    for (int i = 0; i < 7; ++i) cells.push_back(Child("Cell", {1, 1}));
    auto* fitter = panel->gameObject().AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Run();
    // 3 rows: 10 + 3 x 60 + 2 x 20 + 10.
    EXPECT_FLOAT_EQ(panel->Size().y, 240);
    EXPECT_EQ(FromTopLeft(cells[0]), (Rect{5, 10, 80, 60}));
    // Columns step by 80 + 10, so the third is at 5 + 180 = 185. Rows step by 60 + 20, which puts
    // the next one at 10 + 80 = 90.
    EXPECT_EQ(FromTopLeft(cells[2]), (Rect{185, 10, 80, 60}));
    EXPECT_EQ(FromTopLeft(cells[3]), (Rect{5, 90, 80, 60}));
    EXPECT_EQ(FromTopLeft(cells[6]), (Rect{5, 170, 80, 60}));

    g->startCorner = GridLayoutGroup::Corner::UpperRight;
    Run();
    // The first cell takes the right-most column, still at 185: the block of columns stays where
    // it was and just the filling order turns round.
    EXPECT_EQ(FromTopLeft(cells[0]), (Rect{185, 10, 80, 60}));

    // Flexible: as many columns as fit the width (300 - 10 padding -> 3 of 80 + 10).
    g->startCorner = GridLayoutGroup::Corner::UpperLeft;
    g->constraint = GridLayoutGroup::Constraint::Flexible;
    g->padding = {};
    int cols = 0, rows = 0;
    // Without padding, 3 columns need 3 x 80 + 2 x 10 = 260 of the 300, and a fourth would need
    // 350. Seven cells then take 3 rows.
    g->GridSize(7, cols, rows);
    EXPECT_EQ(cols, 3);
    EXPECT_EQ(rows, 3);
}

TEST_F(Layout, NestedFittedColumnsInsideAScrollContent) {
    // content (fits its height) > rows (each a fitted vertical group of labels)
    auto* g = panel->gameObject().AddComponent<VerticalLayoutGroup>();
    g->spacing = 10;
    panel->gameObject().AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int r = 0; r < 2; ++r) {
        RectTransform* row = Child("Row", {300, 0});
        row->gameObject().GetComponent<Image>()->SetEnabled(false);
        row->gameObject().AddComponent<VerticalLayoutGroup>()->spacing = 5;
        // The row starts with no height and gets it from its labels. The outer group and fitter
        // need that result, so the inner sizes must be settled first, within a single Run.
        row->gameObject().AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        for (int i = 0; i < 3; ++i) MakeBox("Label", row, {}, {100, 20});
    }
    Run();
    // Each row: 3 x 20 + 2 x 5 = 70; content: 2 x 70 + 10.
    EXPECT_FLOAT_EQ(panel->Size().y, 150);
    auto* second = static_cast<RectTransform*>(panel->GetChild(1));
    // The second row starts below the first one's fitted 70 plus 10 of spacing. With the starting
    // height of 0 it would be at 10.
    EXPECT_EQ(FromTopLeft(second), (Rect{0, 80, 300, 70}));
}
