// What the window shows again whole: after it is exposed, restored, resized or its
// render targets are lost, the next frame is drawn whole, not just what changed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/app/Window.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

TEST(WindowRedraw, EventsThatLoseWhatWasShownRedrawTheWholeWindow) {
    std::string error;
    WindowSettings s = DefaultWindowSettings();
    s.vsync = false;
    s.renderer = RendererMode::Software;
    auto window = Window::Open(s, &error);
    ASSERT_TRUE(window) << error;
    SdlRenderBackend& backend = window->Backend();
    ASSERT_TRUE(backend.DamageTracking());
    const ClipRect whole{0, 0, backend.Width(), backend.Height()};
    DrawList list;
    // The background covers the window in each list, so just the 20 by 20 square's x differs
    // between draws, and damage comes from comparing with the previous draw.
    auto draw = [&](float x) {
        list.Clear();
        list.AddRect({0, 0, float(whole.w), float(whole.h)}, Color{0.2f, 0.4f, 0.6f, 1});
        list.AddRect({x, 40, 20, 20}, Color::White());
        backend.Draw(list, Color::Black());
    };
    draw(10);
    draw(10);
    ASSERT_TRUE(backend.Damage().empty()) << "nothing changed";
    // Moving from 10 to 12 touches x 10 to 32 at most for the square itself, far less than the
    // window's width.
    draw(12);
    ASSERT_EQ(backend.Damage().size(), 1u);
    EXPECT_LT(backend.Damage()[0].w, whole.w) << "a moved square redraws its place only";

    struct Case {
        // The render reset events have no window sub-event, so their windowEvent is 0.
        const char* name;
        Uint32 type;
        Uint8 windowEvent;
    };
    for (const Case& c :
         {Case{"exposed", SDL_WINDOWEVENT, SDL_WINDOWEVENT_EXPOSED},
          Case{"shown", SDL_WINDOWEVENT, SDL_WINDOWEVENT_SHOWN},
          Case{"restored", SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED},
          Case{"resized", SDL_WINDOWEVENT, SDL_WINDOWEVENT_SIZE_CHANGED},
          Case{"targets reset", SDL_RENDER_TARGETS_RESET, 0}, Case{"device reset", SDL_RENDER_DEVICE_RESET, 0}}) {
        SCOPED_TRACE(c.name);
        SDL_Event e{};
        e.type = c.type;
        e.window.event = c.windowEvent;
        // Handed over directly instead of through the queue, so no other event can cause the
        // redraw.
        window->HandleEvent(e);
        // The square is still at 12, as in the last draw; without the event the damage would be
        // empty.
        draw(12);
        ASSERT_EQ(backend.Damage().size(), 1u);
        EXPECT_EQ(backend.Damage()[0], whole);
        // The whole redraw happens once, and this draw also returns the backend to an undamaged
        // state for the next case.
        draw(12);
        EXPECT_TRUE(backend.Damage().empty());
    }
}

}  // namespace
}  // namespace engine
