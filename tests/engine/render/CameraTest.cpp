/*
 * Checks how an orthographic camera converts between screen pixels, world units and viewport
 * fractions, and which camera counts as the main one. Screen y grows downwards while world and
 * viewport y grow upwards, so each conversion has to flip it. The conversions read the current
 * Screen size, which the fixture sets to 540 by 960 before each test and on which the expected
 * numbers rest.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

using namespace engine;

namespace {
struct CameraFixture : ::testing::Test {
    // Built before SetUp and destroyed after TearDown, so both resets run while the engine exists.
    Engine engine;
    void SetUp() override {
        ProcessState::Reset();
        Screen::SetSize(540, 960);
    }
    void TearDown() override { ProcessState::Reset(); }
    Camera* Make(Vec3 pos, float size, const char* tag = "MainCamera") {
        auto* go = GameObject::Create("Cam");
        go->SetTag(tag);
        go->transform().SetPosition(pos);
        auto* c = go->AddComponent<Camera>();
        c->orthographicSize = size;
        return c;
    }
};
}  // namespace

TEST_F(CameraFixture, ConvertsBetweenScreenWorldAndViewport) {
    // Size 5 is half the height: 960 pixels show 10 units, 96 pixels a unit. Screen y 384 is 96
    // pixels above the centre, so world y is 2 + 1 = 3 and viewport y is 1 - 384/960 = 0.6.
    Camera* cam = Make({1, 2, -10}, 5);
    struct Case {
        Vec3 screen, world, viewport;
    } cases[] = {
        {{270, 480, 0}, {1, 2, 0}, {0.5f, 0.5f, 0}},       // centre
        {{0, 0, 0}, {1 - 2.8125f, 7, 0}, {0, 1, 0}},       // top-left pixel: half width 5 * 540/960
        {{540, 960, 3}, {1 + 2.8125f, -3, 3}, {1, 0, 3}},  // bottom-right, z passes through
        {{270, 384, 0}, {1, 3, 0}, {0.5f, 0.6f, 0}},       // 96 px per unit
    };
    for (const auto& c : cases) {
        Vec3 w = cam->ScreenToWorldPoint(c.screen);
        EXPECT_NEAR(w.x, c.world.x, 1e-4f);
        EXPECT_NEAR(w.y, c.world.y, 1e-4f);
        EXPECT_FLOAT_EQ(w.z, c.world.z);
        Vec3 s = cam->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
        Vec3 v = cam->ScreenToViewportPoint(c.screen);
        EXPECT_NEAR(v.x, c.viewport.x, 1e-5f);
        EXPECT_NEAR(v.y, c.viewport.y, 1e-5f);
        Vec3 wv = cam->ViewportToWorldPoint(c.viewport);
        EXPECT_NEAR(wv.x, c.world.x, 1e-4f);
        EXPECT_NEAR(wv.y, c.world.y, 1e-4f);
    }
}

TEST_F(CameraFixture, FollowsScreenSizeAndOrthographicSize) {
    Camera* cam = Make({0, 0, -10}, 10);
    // A 9:19.5 phone: the half height stays the size, the half width shrinks.
    Screen::SetSize(1080, 2340);
    // No call tells the camera about the new size; the next conversion has to pick it up.
    Vec3 corner = cam->ScreenToWorldPoint({0, 0, 0});
    EXPECT_NEAR(corner.y, 10, 1e-4f);
    EXPECT_NEAR(corner.x, -10 * 1080.0f / 2340.0f, 1e-4f);
    cam->SetOrthographicSize(12.19f);
    EXPECT_NEAR(cam->ScreenToWorldPoint({0, 0, 0}).y, 12.19f, 1e-4f);
}

TEST_F(CameraFixture, MainPrefersTaggedEnabledCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    // Without a tagged camera an enabled untagged one serves.
    Camera* other = Make({0, 0, 0}, 5, "Untagged");
    EXPECT_EQ(Camera::Main(), other);
    Camera* main = Make({0, 0, 0}, 5);
    EXPECT_EQ(Camera::Main(), main);
    // The choice follows the enabled state at each call, so switching the tagged camera off and on
    // moves Main away and back.
    main->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), other);
    main->SetEnabled(true);
    Object::Destroy(&main->gameObject());
    EXPECT_EQ(Camera::Main(), other);  // being destroyed already counts as gone
}
