// Every screen at four window sizes: each control a player can click lies inside the
// window, above the advert slot, and clear of every other control; the camera keeps
// the 9:16 play area in view and the border boxes on its edges.
#include <algorithm>

#include "ScreensFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDriver.h"
#include "game/profile/UserConfig.h"
#include "game/services/MarlowBridge.h"
#include "game/ui/AnimatedButton.h"
#include "game/ui/CameraResize.h"
#include "game/ui/SafeArea.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIMenu.h"
#include "sdk/ads/AdSandbox.h"

namespace screens_test {

namespace {

// Axis-aligned bounds of one control. Because y grows downwards, y0 is the top edge and y1 the
// bottom one, so the advert slot check looks at y1.
struct Box {
    std::string path;
    float x0, y0, x1, y1;  // window pixels, y down
};

struct WindowSize {
    int w, h;
};

constexpr WindowSize kSizes[] = {{540, 960}, {800, 960}, {1280, 720}, {360, 800}};

class WindowLayoutTest : public ScreensFixture {
protected:
    // Brings the game scene up at the given size. With mainMenu set, level 9 is stored as both
    // best and current level before OpenGame, so the progress is already in place when the scene
    // starts; otherwise the profile stays as Init leaves it.
    void Open(WindowSize size, bool mainMenu) {
        engine::Screen::SetSize(size.w, size.h);
        game::UserConfig::Instance().Init();
        if (mainMenu) {
            game::UserConfig::Instance().SetBestLevel(9);
            game::UserConfig::Instance().SetCurLevel(9);
        }
        OpenGame();
        engine::Screen::SetSize(size.w, size.h);  // the scene's load may reset it
        ui = game::UIManager::Existing();
        ASSERT_NE(ui, nullptr);
        Run(0.5);
        // A daily bonus left open would cover the screen under test, so it is closed and given a
        // second to go away.
        if (HideDailyBonus()) Run(1.0);
    }

    // Builds the path from the root down by putting each parent's name in front, giving for
    // example "Popup/OkBtn". Clickable looks controls up by this string, and CheckControls uses it
    // to recognise nesting.
    static std::string PathOf(const engine::GameObject& go) {
        std::string path = go.Name();
        for (const engine::Transform* t = go.transform().Parent(); t; t = t->Parent())
            path = t->gameObject().Name() + "/" + path;
        return path;
    }

    // The controls a player could click now: active, interactable, on top at their centre.
    std::vector<Box> Clickable() {
        std::vector<engine::GameObject*> controls;
        for (auto* b : engine::GameObject::FindObjectsOfType<engine::Button>())
            if (b->IsActiveAndEnabled() && b->Interactable()) controls.push_back(&b->gameObject());
        for (auto* b : engine::GameObject::FindObjectsOfType<game::AnimatedButton>())
            if (b->IsActiveAndEnabled() && b->interactable) controls.push_back(&b->gameObject());
        std::vector<Box> out;
        for (engine::GameObject* go : controls) {
            const std::string path = PathOf(*go);
            engine::Vec2 at;
            std::string why;
            if (!engine::UIDriver::ClickTarget(path, at, why)) continue;  // covered: not this screen's
            auto* rt = dynamic_cast<engine::RectTransform*>(&go->transform());
            if (!rt) continue;
            // The box starts inside out, so the first corner replaces all four bounds. Taking the
            // minimum and maximum over the corners means their order doesn't matter, nor does the
            // flip to y down.
            Box b{path, 1e30f, 1e30f, -1e30f, -1e30f};
            for (const engine::Vec3& c : rt->GetWorldCorners()) {
                const engine::Vec3 p = engine::Canvas::UIWorldToScreen(c);
                b.x0 = std::min(b.x0, p.x);
                b.y0 = std::min(b.y0, p.y);
                b.x1 = std::max(b.x1, p.x);
                b.y1 = std::max(b.y1, p.y);
            }
            out.push_back(b);
        }
        return out;
    }

    // The screen's controls against the window, the slot and each other.
    void CheckControls(WindowSize size, float slotPixels, size_t atLeast) {
        const std::vector<Box> boxes = Clickable();
        // Without a minimum count, a screen that failed to open would yield no boxes and pass all
        // the checks below.
        EXPECT_GE(boxes.size(), atLeast) << "controls a player can click";
        const float tol = 0.5f;
        for (const Box& b : boxes) {
            EXPECT_GE(b.x0, -tol) << b.path;
            EXPECT_GE(b.y0, -tol) << b.path;
            EXPECT_LE(b.x1, float(size.w) + tol) << b.path;
            // With y down, the slot takes the bottom of the window. A slot of 100 pixels in a 960
            // pixel window would leave 860, or 860.5 with the tolerance, as the lowest allowed
            // bottom edge.
            EXPECT_LE(b.y1, float(size.h) - slotPixels + tol) << b.path << " reaches into the advert slot";
        }
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                const Box &a = boxes[i], &b = boxes[j];
                // A control nested in another is bound to overlap it, so such pairs are skipped.
                // The added slash makes this a test for a real ancestor: "Menu/Btn1" is no parent
                // of "Menu/Btn10".
                if (b.path.rfind(a.path + "/", 0) == 0 || a.path.rfind(b.path + "/", 0) == 0) continue;
                // Width of the shared strip, negative when the two are apart. Spans 10 to 50 and
                // 40 to 90 give 50 - 40 = 10.
                const float ox = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
                const float oy = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
                // Boxes collide only if they share more than a pixel in both directions, so
                // controls that merely touch or sit side by side pass.
                EXPECT_FALSE(ox > 1 && oy > 1) << a.path << " overlaps " << b.path;
            }
    }

    static float BannerSlot(WindowSize s) { return sdk::AdSandbox::ViewRect(sdk::AdFormat::Banner, s.w, s.h, 1.0f).h; }

    game::UIManager* ui = nullptr;
};

struct ScreenCase {
    const char* name;
    bool mainMenu;
    std::function<void(game::UIManager&)> open;
    size_t controls;  // at least this many clickable
};

}  // namespace

// Runs eleven screens at four sizes, 44 fresh scenes in all. The cases with an empty opener check
// what Open itself leaves on screen.
TEST_F(WindowLayoutTest, EveryScreenKeepsItsControlsInsideAboveTheBannerAndApart) {
    const std::vector<ScreenCase> screens = {
        {"main menu", true, [](game::UIManager&) {}, 6},
        {"level", false, [](game::UIManager&) {}, 4},
        {"win screen", false, [](game::UIManager& m) { m.ShowWinMenu(); }, 4},
        {"lose screen", false, [](game::UIManager& m) { m.ShowLoseMenu(); }, 4},
        {"daily bonus", true, [](game::UIManager& m) { m.ShowDailyBonusMenu(); }, 1},
        {"rate panel", false, [](game::UIManager& m) { m.ShowRateMenu(); }, 2},
        {"notice", false, [](game::UIManager& m) { m.ShowNoticeMenu("Hello", false); }, 1},
        {"quit question", true, [](game::UIManager& m) { m.ShowQuitMenu(); }, 2},
        {"skin shop", true, [](game::UIManager& m) { m.ShowShopSkinMenu(); }, 3},
        {"toilet shop", true, [](game::UIManager& m) { m.ShowShopToiletMenu(); }, 3},
        {"level select", true, [](game::UIManager& m) { m.ShowLevelMenu(); }, 3},
    };
    for (WindowSize size : kSizes) {
        for (const ScreenCase& screen : screens) {
            SCOPED_TRACE(std::string(screen.name) + " at " + std::to_string(size.w) + "x" + std::to_string(size.h));
            // The framework has already called SetUp once, so each round first tears that down and
            // builds anew. The last SetUp is matched by the framework's own TearDown.
            TearDown();
            SetUp();
            Open(size, screen.mainMenu);
            screen.open(*ui);
            Run(2.5);  // entry animations
            CheckControls(size, BannerSlot(size), screen.controls);
        }
    }
}

TEST_F(WindowLayoutTest, AShownMrecPushesTheResultScreenAboveItsSlot) {
    for (WindowSize size : kSizes) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        TearDown();
        SetUp();
        Open(size, false);
        ui->ShowWinMenu();
        // The flag is raised after the win menu is opened, so the screen has to move while already
        // showing, within the time run below.
        game::MarlowBridge::Get()->IsMRECsShowing = true;
        Run(2.5);
        const float slot = sdk::AdSandbox::ViewRect(sdk::AdFormat::Mrec, size.w, size.h, 1.0f).h;
        // The layout's own slot height must agree with the height the advert view really takes, or
        // controls could clear one and still lie under the other.
        EXPECT_FLOAT_EQ(game::SafeArea::SlotPixels(size.w, size.h, 1.0f, true), slot);
        CheckControls(size, slot, 4);
    }
}

TEST_F(WindowLayoutTest, ResizingKeepsThePlayAreaInViewAndTheBordersOnItsEdges) {
    Open({540, 960}, false);
    engine::Camera* cam = engine::Camera::Main();
    game::CameraResize* fit = game::CameraResize::Existing();
    ASSERT_TRUE(cam && fit);
    for (WindowSize size : kSizes) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        engine::Screen::SetSize(size.w, size.h);
        // The scene is opened once and resized in place, and a single frame is all the camera and
        // borders get to follow.
        Step();
        const float aspect = float(size.w) / float(size.h);
        // The authored 10 x 5.625 play area is always seen whole.
        EXPECT_GE(cam->OrthographicSize() + 1e-4f, 5.0f);
        // The orthographic size is half the visible height, and times the aspect it is half the
        // width. At 360x800 the aspect is 0.45, so half of 5.625 needs a size of at least 6.25,
        // more than the 5 that height alone asks for.
        EXPECT_GE(cam->OrthographicSize() * aspect + 1e-4f, 5.625f / 2);
        EXPECT_NEAR(fit->width, cam->OrthographicSize() * aspect, 1e-3f);
        EXPECT_NEAR(fit->height, cam->OrthographicSize(), 1e-3f);
        // Width and height here are half extents measured from the centre. Each box is centred
        // half a unit beyond its edge: a half height of 5 puts the top box at 5.5.
        EXPECT_NEAR(fit->boxRight.Live()->Position().x, fit->width + 0.5f, 1e-4f);
        EXPECT_NEAR(fit->boxTop.Live()->Position().y, fit->height + 0.5f, 1e-4f);
    }
}

}  // namespace screens_test
