/*
 * Checks how a rect's anchors, pivot, size delta and anchored position combine with its parent's
 * rect to give its place and size. The tests hang children from a 400 x 200 parent, change one or
 * more inputs, and compare corners, offsets and anchored positions with values worked out by hand.
 * Later tests change the parent or the chain above a rect and read the child again without setting
 * it, so a stale size or reference point shows up. No engine step is run: results must be right as
 * soon as a setter returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// CreateWith gives the object a RectTransform as its transform, which is what makes the downcast
// valid. A null parent leaves the rect at the top level, where its size is its size delta alone.
RectTransform* MakeRect(const char* name, Transform* parent = nullptr) {
    return static_cast<RectTransform*>(&GameObject::CreateWith<RectTransform>(name, parent)->transform());
}

// A 400 x 200 parent whose pivot sits at its bottom-left corner, so that the parent's
// local rectangle is (0, 0)-(400, 200) and the numbers stay readable.
struct RectFixture : ::testing::Test {
    // Declared before the rect pointer and built before SetUp runs, so an engine exists when the
    // first object is created.
    Engine engine;
    RectTransform* parent = nullptr;
    void SetUp() override {
        parent = MakeRect("Parent");
        parent->SetPivot({0, 0});
        parent->SetSizeDelta({400, 200});
    }
};

// Rows fill this by position, inputs first and expected results after, so the order of the fields
// must match the table.
struct LayoutCase {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expectInParent;  // the child's rectangle in the parent's local space
    // Each offset runs from an anchor point to the matching corner: in the centred row the corner
    // (150, 75) minus the anchor (200, 100) gives (-50, -25).
    Vec2 offsetMin, offsetMax;
};

}  // namespace

TEST_F(RectFixture, LayoutArithmeticTable) {
    // Size is anchor span times parent size plus size delta. In the top strip row the span is 400
    // x 0, so the size is 400 x 30. The pivot is on the top edge, 10 below the anchor line at 200,
    // so the strip runs from y 160 to 190 and its offsets are -40 and -10. In the last row the
    // anchors span x 100 to 300, so the width is 200 + 10 and the left edge is 100 + 5.
    const LayoutCase cases[] = {
        {"centred point anchors",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {150, 75, 100, 50},
         {-50, -25},
         {50, 25}},
        {"bottom-left anchor, pivot corner, offset",
         {0, 0},
         {0, 0},
         {0, 0},
         {10, 20},
         {30, 40},
         {10, 20, 30, 40},
         {10, 20},
         {40, 60}},
        {"top-right anchor, pivot top-right",
         {1, 1},
         {1, 1},
         {1, 1},
         {-5, -5},
         {60, 20},
         {335, 175, 60, 20},
         {-65, -25},
         {-5, -5}},
        {"full stretch, zero offsets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 400, 200}, {0, 0}, {0, 0}},
        {"stretch with 10px margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -20},
         {10, 10, 380, 180},
         {10, 10},
         {-10, -10}},
        {"horizontal stretch, top strip",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, -10},
         {0, 30},
         {0, 160, 400, 30},
         {0, -40},
         {0, -10}},
        {"stretch with off-centre pivot and shift",
         {0.25f, 0},
         {0.75f, 1},
         {0, 0},
         {5, 0},
         {10, -100},
         {105, 0, 210, 100},
         {5, 0},
         {15, -100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RectTransform* rt = MakeRect("Child", parent);
        rt->SetAnchorMin(c.anchorMin);
        rt->SetAnchorMax(c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        // Set last, when the anchors and pivot it is measured against are already in place.
        rt->SetAnchoredPosition(c.anchoredPosition);
        auto corners = rt->GetWorldCorners();  // parent sits at the origin, unscaled
        // Corners run bottom-left, top-left, top-right, bottom-right, so 0 and 2 are opposite and
        // enough to rebuild an unrotated rectangle.
        Rect got = Rect::MinMax(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
        EXPECT_FLOAT_EQ(got.x, c.expectInParent.x);
        EXPECT_FLOAT_EQ(got.y, c.expectInParent.y);
        EXPECT_FLOAT_EQ(got.width, c.expectInParent.width);
        EXPECT_FLOAT_EQ(got.height, c.expectInParent.height);
        EXPECT_EQ(rt->OffsetMin(), c.offsetMin);
        EXPECT_EQ(rt->OffsetMax(), c.offsetMax);
        EXPECT_EQ(rt->AnchoredPosition(), c.anchoredPosition);
        // Removes the child at once, so each row starts with a parent that has no leftovers; rt
        // must not be used after this.
        Object::DestroyImmediate(&rt->gameObject());
    }
}

TEST_F(RectFixture, OffsetsStretchAMenuToItsParentAndFollowResizes) {
    RectTransform* menu = MakeRect("Menu", parent);
    menu->SetAnchorMin({0, 0});
    menu->SetAnchorMax({1, 1});
    // A stray position that the two offset setters must cancel: together they fix both edges, so
    // position and size delta both end at zero.
    menu->SetAnchoredPosition({33, -7});
    menu->SetOffsetMin({0, 0});
    menu->SetOffsetMax({0, 0});
    EXPECT_EQ(menu->GetRect().Size(), Vec2(400, 200));
    EXPECT_EQ(menu->AnchoredPosition(), Vec2(0, 0));
    EXPECT_EQ(menu->SizeDelta(), Vec2(0, 0));

    // A grand-child anchored to the menu's top-right corner keeps its anchored place
    // when the top parent grows, through two levels.
    RectTransform* badge = MakeRect("Badge", menu);
    badge->SetAnchorMin({1, 1});
    badge->SetAnchorMax({1, 1});
    badge->SetSizeDelta({20, 20});
    badge->SetAnchoredPosition({-10, -10});
    // Only the top parent is changed; the menu and the badge are not touched again before they are
    // read.
    parent->SetSizeDelta({600, 300});
    EXPECT_EQ(menu->GetRect().Size(), Vec2(600, 300));
    auto c = badge->GetWorldCorners();
    // The badge's pivot is 10 inside the corner and half its width of 20 reaches back out, so its
    // right edge is at 600.
    EXPECT_FLOAT_EQ(c[2].x, 600 - 10 + 10);
    EXPECT_FLOAT_EQ(c[2].y, 300 - 10 + 10);
    EXPECT_EQ(badge->AnchoredPosition(), Vec2(-10, -10));
}

TEST_F(RectFixture, ScaleRotationAndMovingLocalPositionStayConsistent) {
    RectTransform* rt = MakeRect("Child", parent);
    // Anchors and pivot are left at their centred defaults, so the bottom-left corner is (200 -
    // 50, 100 - 20) = (150, 80) in parent space.
    rt->SetSizeDelta({100, 40});
    rt->SetAnchoredPosition({0, 0});
    parent->SetLocalScale({2, 2, 1});
    parent->SetLocalPosition({10, 10, 0});
    // World is 10 + 2 x parent space, so that corner lands at (310, 170).
    auto c = rt->GetWorldCorners();
    // Child's pivot sits at the parent's centre (200, 100) in parent space.
    EXPECT_FLOAT_EQ(c[0].x, 10 + 2 * 150);
    EXPECT_FLOAT_EQ(c[0].y, 10 + 2 * 80);
    EXPECT_TRUE(rt->ContainsWorldPoint({10 + 2 * 200, 10 + 2 * 100}));
    // The child covers x 150 to 250 in parent space, so 260 is just outside.
    EXPECT_FALSE(rt->ContainsWorldPoint({10 + 2 * 260, 10 + 2 * 100}));

    // Moving through the base class (as tweens do) changes the anchored position.
    rt->SetLocalPosition({250, 100, 0});
    // The anchor reference is the parent's centre (200, 100), and 250 - 200 leaves 50.
    EXPECT_EQ(rt->AnchoredPosition(), Vec2(50, 0));

    // From the pivot the bottom-left corner is (-50, -20); a quarter turn maps (x, y) to (-y, x),
    // giving (20, -50).
    rt->SetLocalEulerAngles({0, 0, 90});
    c = rt->GetWorldCorners();
    // Rotated a quarter turn: the rectangle's bottom-left corner ends up bottom-right.
    EXPECT_NEAR(c[0].x, 10 + 2 * (250 + 20), 1e-3);
    EXPECT_NEAR(c[0].y, 10 + 2 * (100 - 50), 1e-3);
}

TEST_F(RectFixture, EdgeInsetsAndSizeWithAnchors) {
    RectTransform* rt = MakeRect("Child", parent);
    rt->SetPivot({0.5f, 0.5f});
    // Each call settles one axis and must leave the other alone: top 200 - 15 = 185 and bottom 135
    // here, then left 5 and right 85.
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 15, 50);
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 5, 80);
    auto c = rt->GetWorldCorners();
    EXPECT_FLOAT_EQ(c[1].x, 5);    // top-left x
    EXPECT_FLOAT_EQ(c[1].y, 185);  // 200 - 15
    EXPECT_FLOAT_EQ(c[3].x, 85);
    EXPECT_FLOAT_EQ(c[3].y, 135);

    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0.5f, 1});
    // The anchors now span half of 400, so a width of 120 needs a size delta of 120 - 200 = -80.
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 120);
    EXPECT_FLOAT_EQ(rt->GetRect().width, 120);
    EXPECT_FLOAT_EQ(rt->SizeDelta().x, 120 - 200);
}

TEST_F(RectFixture, ReparentingKeepsWorldPlaceAndRereadsParentSize) {
    RectTransform* other = MakeRect("Other");
    other->SetSizeDelta({50, 50});
    RectTransform* rt = MakeRect("Child", other);
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({0, 0});
    EXPECT_EQ(rt->Size(), Vec2(50, 50));
    // Nothing is set on the child afterwards, so its new size can only come from the new parent.
    rt->SetParent(parent, false);
    EXPECT_EQ(rt->Size(), Vec2(400, 200));
}

// A rect's size and its anchor reference point are kept, not recomputed on every move:
// every change that can alter them must reach them. Each change below, made to the top
// or the middle of a chain of three stretched rects, leaves every rect's size what its
// anchors, size delta and parent say, its anchored position what its local position and
// parent's rect say, and the leaf's anchored position where it was.
TEST_F(RectFixture, SizesAndPlacesFollowEveryChangeUpTheChain) {
    // Mid starts at 0.8 x 400 - 10 = 310 by 0.8 x 200 - 20 = 140, which makes the leaf 0.5 x 310 +
    // 4 = 159 by 76.
    RectTransform* mid = MakeRect("Mid", parent);
    mid->SetAnchorMin({0.1f, 0.2f});
    mid->SetAnchorMax({0.9f, 1});
    mid->SetSizeDelta({-10, -20});
    RectTransform* leaf = MakeRect("Leaf", mid);
    leaf->SetAnchorMin({0, 0});
    leaf->SetAnchorMax({0.5f, 0.5f});
    leaf->SetSizeDelta({4, 6});
    RectTransform* other = MakeRect("Other");
    other->SetSizeDelta({30, 70});
    // Works the size out afresh from the inputs, to compare with the kept one. Without a rect
    // parent the span counts for nothing and the size delta remains.
    auto expected = [](RectTransform* r) {
        const RectTransform* p = r->ParentRectTransform();
        const Vec2 ps = p ? p->Size() : Vec2{};
        const Vec2 span = r->AnchorMax() - r->AnchorMin();
        return Vec2{span.x * ps.x, span.y * ps.y} + r->SizeDelta();
    };
    // The reference is the point at the pivot's fraction between the two anchor points; the
    // anchored position is the local position measured from it.
    auto anchoredFromParent = [](RectTransform* r) {
        const Rect pr = r->ParentRect();
        const Vec2 lo = pr.Min() + Vec2{r->AnchorMin().x * pr.width, r->AnchorMin().y * pr.height};
        const Vec2 hi = pr.Min() + Vec2{r->AnchorMax().x * pr.width, r->AnchorMax().y * pr.height};
        const Vec2 ref = lo + Vec2{(hi - lo).x * r->Pivot().x, (hi - lo).y * r->Pivot().y};
        return r->LocalPosition().XY() - ref;
    };
    using Change = void (*)(RectTransform * top, RectTransform * mid, RectTransform * other);
    // The changes pile up on one chain, so the order of rows matters: each starts from what the
    // earlier ones left. The lambdas capture nothing, which lets them convert to the plain
    // function pointer type.
    const std::pair<const char*, Change> changes[] = {
        {"top size delta",
         [](RectTransform* t, RectTransform*, RectTransform*) {
             t->SetSizeDelta({300, 500});
         }},
        {"top offsets",
         [](RectTransform* t, RectTransform*, RectTransform*) {
             t->SetOffsetMax({90, 40});
         }},
        {"top pivot",
         [](RectTransform* t, RectTransform*, RectTransform*) {
             t->SetPivot({0.3f, 0.6f});
         }},
        {"top edge inset", [](RectTransform* t, RectTransform*,
                              RectTransform*) { t->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 5, 250); }},
        {"mid anchors",
         [](RectTransform*, RectTransform* m, RectTransform*) {
             m->SetAnchorMin({0.3f, 0});
         }},
        {"mid anchor max",
         [](RectTransform*, RectTransform* m, RectTransform*) {
             m->SetAnchorMax({0.6f, 0.7f});
         }},
        {"mid pivot",
         [](RectTransform*, RectTransform* m, RectTransform*) {
             m->SetPivot({1, 0.25f});
         }},
        {"mid size along an axis",
         [](RectTransform*, RectTransform* m, RectTransform*) {
             m->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 33);
         }},
        {"mid offset min",
         [](RectTransform*, RectTransform* m, RectTransform*) {
             m->SetOffsetMin({-8, 3});
         }},
        {"mid under another parent",
         [](RectTransform*, RectTransform* m, RectTransform* o) { m->SetParent(o, false); }},
        {"mid under a plain transform",
         [](RectTransform*, RectTransform* m, RectTransform*) {
             // A plain transform has no rect to stretch over, so mid's size falls back to its size
             // delta.
             m->SetParent(&GameObject::Create("Plain")->transform(), true);
         }},
        {"mid back, moved and turned",
         [](RectTransform* t, RectTransform* m, RectTransform*) {
             m->SetParent(t, false);
             m->SetAnchoredPosition({7, 9});
             // Rotation must alter neither the size nor the anchored position.
             m->SetLocalEulerAngles({0, 0, 30});
         }},
    };
    leaf->SetAnchoredPosition({1, 2});
    for (const auto& [what, change] : changes) {
        change(parent, mid, other);
        // Checked before the leaf is touched, so this shows the change above it did not shift its
        // place; the tolerance allows for float rounding.
        EXPECT_NEAR(leaf->AnchoredPosition().x, 1, 1e-4f) << what;
        EXPECT_NEAR(leaf->AnchoredPosition().y, 2, 1e-4f) << what;
        // Also restores the exact place, so rounding does not build up from row to row.
        leaf->SetAnchoredPosition({1, 2});  // a move of the leaf itself
        for (RectTransform* r : {parent, mid, leaf}) {
            SCOPED_TRACE(std::string(what) + ": " + r->gameObject().Name());
            const Vec2 want = expected(r);
            EXPECT_FLOAT_EQ(r->Size().x, want.x);
            EXPECT_FLOAT_EQ(r->Size().y, want.y);
            const Vec2 place = anchoredFromParent(r);
            EXPECT_FLOAT_EQ(r->AnchoredPosition().x, place.x);
            EXPECT_FLOAT_EQ(r->AnchoredPosition().y, place.y);
        }
    }
}
