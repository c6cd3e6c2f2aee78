// The scene's border boxes stop the nose at the edges of the view, whatever the window.
#include <algorithm>

#include "ScreensFixture.h"
#include "engine/render/Camera.h"
#include "game/gameplay/DogController.h"
#include "game/ui/CameraResize.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIMenu.h"

namespace screens_test {

namespace {

class BorderCollidersTest : public ScreensFixture {
protected:
    static engine::Vec2 ToScreen(engine::Vec2 world) {
        const engine::Vec3 p = engine::Camera::Main()->WorldToScreenPoint({world.x, world.y, 0});
        return {p.x, p.y};
    }
    // Holds the pointer down along `path` (world points), a few frames a leg, then
    // keeps it at the last point for `hold` seconds; returns the furthest the tip got.
    engine::Vec2 Drag(game::DogController& dog, const std::vector<engine::Vec2>& path, double hold) {
        engine::Vec2 far{-1e9f, -1e9f};
        auto track = [&] { far = {std::max(far.x, dog.pos.x), std::max(far.y, dog.pos.y)}; };
        engine::Input::PointerDown(ToScreen(path[0]));
        Step();
        for (size_t i = 1; i < path.size(); ++i)
            for (int f = 1; f <= 8; ++f) {
                engine::Input::PointerMove(ToScreen(engine::Vec2::Lerp(path[i - 1], path[i], float(f) / 8.0f)));
                Step();
                track();
            }
        for (double t = 0; t < hold; t += kDt) {
            Step();
            track();
        }
        engine::Input::PointerUp(engine::Input::MousePosition());
        Step();
        return far;
    }
};

}  // namespace

TEST_F(BorderCollidersTest, TheNoseStopsAtTheRightEdgeOfTheView) {
    for (auto [w, h] : {std::pair{540, 960}, std::pair{800, 960}, std::pair{360, 800}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        TearDown();
        SetUp();
        engine::Screen::SetSize(w, h);
        OpenGame();
        engine::Screen::SetSize(w, h);
        game::UIManager* ui = game::UIManager::Existing();
        ASSERT_NE(ui, nullptr);
        Run(0.5);
        HideDailyBonus();
        Run(1.5);
        auto* dog = engine::GameObject::FindObjectOfType<game::DogController>();
        ASSERT_NE(dog, nullptr);
        game::CameraResize* view = game::CameraResize::Existing();
        ASSERT_NE(view, nullptr);
        // Level 1: the dog on the left, the candy to its right; up first, then far right
        // past the window, above the candy, and held there.
        const engine::Vec2 start = dog->transform().Position().XY();
        const engine::Vec2 far = Drag(
            *dog, {start, start + engine::Vec2{0.3f, 0}, start + engine::Vec2{0.3f, 2.5f}, {view->width + 6, 2.8f}},
            4.0);
        EXPECT_GT(far.x, view->width - 0.5f) << "the nose reached the right edge";
        EXPECT_LE(far.x, view->width) << "the nose went past the right edge";
        EXPECT_FALSE(Shown("WinMenu"));
    }
}

}  // namespace screens_test
