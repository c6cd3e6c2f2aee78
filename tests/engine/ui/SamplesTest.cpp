#include <SDL.h>
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDriver.h"
#include "engine/ui/UISamples.h"

using namespace engine;
using uitest::UiFixture;

namespace {
struct Rgba {
    int r, g, b, a;
};
Rgba PixelAt(SDL_Surface* s, int x, int y) {
    auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}
bool Near(Rgba p, int r, int g, int b, int tol = 6) {
    return std::abs(p.r - r) <= tol && std::abs(p.g - g) <= tol && std::abs(p.b - b) <= tol;
}
}  // namespace

// The interface drawn by the real software back-end: canvas y-up geometry lands where
// it should on a y-down target, fills cover the right part, text leaves ink.
TEST_F(UiFixture, ImagesSampleDrawsFillsWhereTheyBelong) {
    UISamples::Images();
    Frame();
    std::string err;
    auto backend = SdlRenderBackend::Offscreen(540, 960, &err);
    ASSERT_TRUE(backend) << err;
    DrawList list;
    RenderSystem::Get().BuildFrame(list, 540, 960);
    backend->Draw(list, Color::Black());
    SDL_Surface* s = backend->Surface();
    // Horizontal fill at 0.2 over a 120-unit box centred at (-80, 330): the left 24 units.
    int y = 480 - 330;
    EXPECT_TRUE(Near(PixelAt(s, 270 - 80 - 60 + 10, y), 0xff, 0xcc, 0x33));
    EXPECT_TRUE(Near(PixelAt(s, 270 - 80 + 40, y), 0x3a, 0x41, 0x4b));
    // Vertical fill at 0.35 from the bottom of the box centred at (-80, 180).
    y = 480 - 180;
    EXPECT_TRUE(Near(PixelAt(s, 270 - 80, y + 50), 0xff, 0xcc, 0x33));  // low in the box
    EXPECT_TRUE(Near(PixelAt(s, 270 - 80, y - 50), 0x3a, 0x41, 0x4b));  // high in the box
    // The progress bar: 60% of 440 from the left.
    y = 480 + 420;
    EXPECT_TRUE(Near(PixelAt(s, 270 - 220 + 20, y), 0x3c, 0xb3, 0x71));
    EXPECT_TRUE(Near(PixelAt(s, 270 + 200, y), 0x3a, 0x41, 0x4b));
    // Labels leave ink: some pixel in the "Horizontal" label's box is not the backdrop.
    bool ink = false;
    for (int x = 270 + 20; x < 270 + 220 && !ink; ++x)
        for (int yy = 150 - 20; yy < 150 + 20 && !ink; ++yy) ink = !Near(PixelAt(s, x, yy), 0x20, 0x26, 0x2e, 20);
    EXPECT_TRUE(ink);
}

TEST_F(UiFixture, SamplesBuildAndTheirButtonsClickByPath) {
    for (const UISample& sample : UISamples::All()) {
        SCOPED_TRACE(sample.name);
        engine.Reset();
        sample.build();
        Frame();
        DrawList list;
        RenderSystem::Get().BuildFrame(list, 540, 960);
        EXPECT_FALSE(list.Empty());
    }
    engine.Reset();
    UISamples::Buttons();
    Frame();
    std::string error;
    ASSERT_TRUE(ClickUIPath("Canvas/PlayBtn", error, dt)) << error;
    ASSERT_TRUE(ClickUIPath("Canvas/PlayBtn/Text", error, dt)) << error;  // the caption passes presses on
    EXPECT_EQ(GameObject::Find("Canvas/Counter")->GetComponent<Text>()->text, "Clicks: 2");
    EXPECT_FALSE(ClickUIPath("Canvas/DisabledBtn", error, dt));
    EXPECT_EQ(error, "click \"Canvas/DisabledBtn\": not interactable");

    engine.Reset();
    UISamples::Groups();
    Frame();
    EXPECT_FALSE(ClickUIPath("Menus/Faded/LockedBtn", error, dt));
    EXPECT_EQ(error, "click \"Menus/Faded/LockedBtn\": not interactable");
    EXPECT_TRUE(ClickUIPath("Menus/UnderBtn", error, dt)) << error;
}
