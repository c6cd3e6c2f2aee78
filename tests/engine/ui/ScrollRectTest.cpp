#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;
using uitest::UiFixture;

// A 200 x 200 view over a 200 x 600 content hung from the view's top edge: the content
// can travel 400 units up.
struct Scroll : UiFixture {
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Vec2 centre = Screen({0, 0});
    void SetUp() override {
        Canvas* canvas = MakeCanvas("Canvas");
        GameObject* view = MakeBox("View", &canvas->transform(), {}, {200, 200});
        view->AddComponent<RectMask2D>();
        content = RT(MakeBox("Content", &view->transform(), {}, {0, 600}));
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0.5f, 1});
        content->SetAnchoredPosition({0, 0});
        scroll = view->AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->horizontal = false;
    }
    float Y() const { return content->AnchoredPosition().y; }
    // Drags upward (content follows the finger up) by `total` pixels in `frames` moves.
    void DragUp(float total, int frames, bool release = true) {
        Press(centre);
        MoveTo(centre - Vec2{0, 11});  // past the threshold
        for (int i = 1; i <= frames; ++i) MoveTo(centre - Vec2{0, 11 + total * float(i) / float(frames)});
        if (release) Release(centre - Vec2{0, 11 + total});
    }
};

TEST_F(Scroll, ClampedStopsAtTheEnds) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    scroll->inertia = false;
    DragUp(1000, 4);
    EXPECT_FLOAT_EQ(Y(), 400);
    // And back past the top.
    Press(centre);
    MoveTo(centre + Vec2{0, 11});
    MoveTo(centre + Vec2{0, 900});
    Release(centre + Vec2{0, 900});
    EXPECT_FLOAT_EQ(Y(), 0);
    EXPECT_EQ(content->AnchoredPosition().x, 0);  // horizontal scrolling is off
}

TEST_F(Scroll, InertiaGlidesAndDeceleratesAtTheFixedFrameTime) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    DragUp(150, 5, false);
    float y0 = Y();
    // Content follows the finger from where the drag began (past the threshold).
    EXPECT_NEAR(y0, 150, 1e-3);
    Vec2 v1 = scroll->Velocity();
    ASSERT_GT(v1.y, 100);
    Release(centre - Vec2{0, 161});  // no move: the glide starts in this frame
    Vec2 v2 = scroll->Velocity();
    // Each frame keeps decelerationRate^dt of the speed and moves by it.
    EXPECT_NEAR(v2.y / v1.y, std::pow(scroll->decelerationRate, dt), 1e-4);
    EXPECT_NEAR(Y() - y0, v2.y * dt, 1e-3);
    for (int i = 0; i < 600; ++i) Frame();
    EXPECT_EQ(scroll->Velocity().y, 0);
    EXPECT_GT(Y(), y0);
    EXPECT_LE(Y(), 400);
}

TEST_F(Scroll, ElasticStretchesPastTheEndAndSpringsBack) {
    scroll->movementType = ScrollRect::MovementType::Elastic;
    Press(centre);
    MoveTo(centre + Vec2{0, 11});
    MoveTo(centre + Vec2{0, 111});  // pulls the content 111 down past its top
    float pulled = Y();
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -111);  // rubber band: less than the finger moved
    Release(centre + Vec2{0, 111});
    float prev = Y();
    for (int i = 0; i < 120; ++i) {
        Frame();
        EXPECT_GE(Y(), prev - 1e-4f);  // moves back monotonically, never overshoots
        EXPECT_LE(Y(), 1e-3f);
        prev = Y();
    }
    EXPECT_NEAR(Y(), 0, 0.5f);
}

TEST_F(Scroll, TheWheelOverTheViewScrollsByNotchesAndStopsAtTheEnds) {
    scroll->movementType = ScrollRect::MovementType::Elastic;
    scroll->scrollSensitivity = 50;
    MoveTo(centre);
    struct Case {
        Vec2 notches;
        float y;
    };
    // Down shows what lies below; a sideways wheel scrolls a vertical-only view too.
    const Case cases[] = {{{0, -2}, 100}, {{0, 1}, 50}, {{-3, 0}, 200}, {{0, -20}, 400}, {{0, 30}, 0}};
    for (const Case& c : cases) {
        Input::Scroll(c.notches);
        Frame();
        EXPECT_FLOAT_EQ(Y(), c.y) << c.notches.x << ", " << c.notches.y;
    }
    // Not over the view: nothing moves.
    MoveTo(centre + Vec2{300, 0});
    Input::Scroll({0, -2});
    Frame();
    EXPECT_FLOAT_EQ(Y(), 0);
}
