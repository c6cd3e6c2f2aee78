// The window's event pump, fed through SDL's own queue as a player's clicks arrive.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/app/AppPause.h"
#include "engine/app/Window.h"
#include "engine/core/Input.h"

namespace engine {
namespace {

// Each test gets a fresh window and drives it through SDL's queue: push events, call Frame() to
// pump them, check Input, then EndFrame(). Input is static and outlives the window, so it is reset
// both before and after a test; a button left held would otherwise leak into the next one.
class WindowPumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        WindowSettings s = DefaultWindowSettings();
        s.vsync = false;
        window = Window::Open(s, &error);
        ASSERT_TRUE(window) << error;
        // Pump first, so that events caused by opening the window reach the queue and the flush
        // can drop them. Left there, they would mix with the first events a test pushes.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        Input::BeginFrame();
        Input::Raw() = Input::State{};
    }
    void TearDown() override { Input::Raw() = Input::State{}; }

    // One frame of the windowed loop: the pump, then the frame's end.
    void Frame() { ASSERT_TRUE(window->PollEvents()); }
    // Call this after the frame's checks: it ends what lasts one frame, such as a button's down
    // and up edges or a back request, while a held button stays held.
    void EndFrame() { Input::BeginFrame(); }

    static void PushButton(bool down, int x, int y) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        // SDL returns 1 when the event was queued, 0 when a filter dropped it and a negative
        // number on error.
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    static void PushMove(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    // Finger positions are fractions of the window, so 0.5, 0.5 is its middle, unlike the mouse
    // helpers' whole-number coordinates.
    static void PushFinger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }

    std::unique_ptr<Window> window;
};

// A press and release pumped together would leave the button free before game code ever saw it
// held. The pump therefore delivers the press, keeps the release as its one held-back event, and
// delivers it on the next Frame() with nothing new pushed.
TEST_F(WindowPumpTest, AClickInsideOneFrameIsAPressThenAReleaseNextFrame) {
    PushButton(true, 100, 200);
    PushButton(false, 100, 200);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0)) << "the release must wait for the next frame";
    EXPECT_EQ(window->HeldBack(), 1u);
    EndFrame();

    Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(window->HeldBack(), 0u);
    EndFrame();

    // A third frame shows that the release is reported once and not replayed.
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(WindowPumpTest, FastRepeatedClicksGiveOneChangeAFrameInOrder) {
    // Two clicks and a move between them, all in one frame's queue.
    PushButton(true, 10, 10);
    PushButton(false, 10, 10);
    PushMove(50, 60);
    PushButton(true, 50, 60);
    PushButton(false, 50, 60);
    std::vector<std::string> seen;
    // The queue holds four button changes, so frames one to four take one each; the fifth finds
    // nothing left and reads just "free".
    for (int frame = 0; frame < 5; ++frame) {
        Frame();
        std::string s;
        if (Input::GetMouseButtonDown(0)) s += "down ";
        if (Input::GetMouseButtonUp(0)) s += "up ";
        s += Input::GetMouseButton(0) ? "held" : "free";
        seen.push_back(s);
        EndFrame();
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"down held", "up free", "down held", "up free", "free"}));
    // The move held back with the second click lands before its press.
    EXPECT_FLOAT_EQ(Input::MousePosition().x, 50.0f * window->DpiScale());
}

// Holding back applies to a second change within one pump. Here the press was used up a frame
// earlier, so the move and the release both go through at once.
TEST_F(WindowPumpTest, PressAndReleaseInSeparateFramesAreNotDelayed) {
    PushButton(true, 5, 5);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EndFrame();
    PushMove(30, 5);
    PushButton(false, 30, 5);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(window->HeldBack(), 0u);
}

// The finger id ties the two events to one touch. An ended touch still counts for the frame that
// reports it, and is gone from the list a frame later.
TEST_F(WindowPumpTest, AFingerTapInsideOneFrameEndsOnTheNextFrame) {
    PushFinger(SDL_FINGERDOWN, 7, 0.5f, 0.5f);
    PushFinger(SDL_FINGERUP, 7, 0.5f, 0.5f);
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EndFrame();
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EndFrame();
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(WindowPumpTest, EscapeAndThePhoneBackKeyAskForBack) {
    for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        Frame();
        EXPECT_TRUE(Input::BackRequested()) << key;
        EndFrame();
        // The request must be gone before the next key is tried, or Escape's would make the back
        // key pass by itself.
        EXPECT_FALSE(Input::BackRequested());
    }
}

// Focus loss is the phone's trip to the background: the run loop stands still and
// silent while Focused() is false, and AppPause tells the adverts.
TEST_F(WindowPumpTest, FocusLossAndMinimisingPauseTheApplication) {
    auto push = [](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    };
    push(SDL_WINDOWEVENT_FOCUS_LOST);
    Frame();
    EXPECT_FALSE(window->Focused());
    EXPECT_TRUE(AppPause::Paused());
    push(SDL_WINDOWEVENT_FOCUS_GAINED);
    Frame();
    EXPECT_TRUE(window->Focused());
    EXPECT_FALSE(AppPause::Paused());
    // Focus is back by now, so the pause seen here comes from minimising alone. Restoring then
    // leaves the static AppPause unpaused for later tests.
    push(SDL_WINDOWEVENT_MINIMIZED);
    Frame();
    EXPECT_TRUE(window->Minimized());
    EXPECT_TRUE(AppPause::Paused());
    push(SDL_WINDOWEVENT_RESTORED);
    Frame();
    EXPECT_FALSE(AppPause::Paused());
}

}  // namespace
}  // namespace engine
