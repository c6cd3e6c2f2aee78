/*
 * Drives an AnimatedButton in two ways: by calling its pointer handlers directly, and by posting
 * pointer input that engine steps then deliver. The fixture builds a 200 by 100 button on a
 * canvas, makes a child object the graphic that gets scaled, and counts clicks through the
 * button's click event. A press shrinks the child to 0.9 of its authored scale and sets isCLicked,
 * and the matching release must undo both. The tests pin down which states block a press, a
 * release or a click.
 */
#include <gtest/gtest.h>

#include "engine/app/EngineTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/flow/GameTypes.h"
#include "game/ui/AnimatedButton.h"

using namespace engine;
using game::AnimatedButton;

namespace {

class AnimatedButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ProcessState::Reset();
        Screen::SetSize(540, 960);
        game::RegisterGameTypes();
        GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas");
        canvas->AddComponent<Canvas>();
        UISystem::Get().UpdateCanvases();
        GameObject* go = GameObject::CreateWith<RectTransform>("Play", &canvas->transform());
        static_cast<RectTransform&>(go->transform()).SetSizeDelta({200, 100});
        go->AddComponent<Image>();
        // The graphic is a child of the button object, so a press scales the child and leaves the
        // button's own rectangle at its full size.
        graphic = GameObject::CreateWith<RectTransform>("Graphic", &go->transform());
        graphic->transform().SetLocalScale(authored);
        button = go->AddComponent<AnimatedButton>();
        button->tf = &graphic->transform();
        button->m_OnClick.Add([this] { ++clicks; });
    }
    // gtest destroys the fixture after TearDown, so this reset runs while the Engine member still
    // exists.
    void TearDown() override { engine::ProcessState::Reset(); }
    static PointerEventData Pointer(PointerButton b = PointerButton::Left) {
        PointerEventData e;
        e.button = b;
        return e;
    }
    Vec3 Scale() const { return graphic->transform().LocalScale(); }
    // Input posted before Frame() is handled by its step. BeginFrame has to come after that step,
    // not before it, so that the posted input is still there to be read.
    void Frame() {
        engine.Step(1.0f / 60.0f);
        Input::BeginFrame();
    }

    Engine engine;
    // A scale that does not survive *0.9 then /0.9 in floats.
    const Vec3 authored{1.3f, 0.7f, 1.0f};
    GameObject* graphic = nullptr;
    AnimatedButton* button = nullptr;
    int clicks = 0;
};

}  // namespace

TEST_F(AnimatedButtonTest, DownAndUpArePairedSoTheScaleComesBackExactly) {
    struct Case {
        const char* name;
        std::vector<char> steps;  // d = down (left), r = down (right), u = up, x = interactable off, o = on
        bool shrunk;
    };
    // In "two presses, one release" x goes from 1.3 to 1.17, must not drop to 1.053 on the second
    // press, and is 1.3 again after one release. A release while interactable is off is ignored,
    // so the graphic stays shrunk until a release arrives with it back on.
    const Case cases[] = {
        {"press and release", {'d', 'u'}, false},
        {"two presses, one release", {'d', 'd', 'u'}, false},
        {"release without a press", {'u'}, false},
        {"secondary button", {'r'}, false},
        {"secondary then release", {'r', 'u'}, false},
        {"interactable off while pressed", {'d', 'x', 'u'}, true},
        {"back on, then released", {'d', 'x', 'u', 'o', 'u'}, false},
        {"press while not interactable", {'x', 'd', 'o', 'u'}, false},
        {"three rounds", {'d', 'u', 'd', 'u', 'd', 'u'}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one button, and "interactable off while pressed" ends shrunk and not
        // interactable, so the three values are put back before the next case.
        graphic->transform().SetLocalScale(authored);
        button->isCLicked = false;
        button->interactable = true;
        for (char s : c.steps) {
            PointerEventData e = Pointer(s == 'r' ? PointerButton::Right : PointerButton::Left);
            if (s == 'd' || s == 'r') button->OnPointerDown(e);
            if (s == 'u') button->OnPointerUp(e);
            if (s == 'x') button->interactable = false;
            if (s == 'o') button->interactable = true;
        }
        EXPECT_EQ(button->isCLicked, c.shrunk);
        if (c.shrunk) {
            EXPECT_FLOAT_EQ(Scale().x, authored.x * 0.9f);
            EXPECT_FLOAT_EQ(Scale().y, authored.y * 0.9f);
        } else {
            // Exact comparison on purpose: a restore that divides by 0.9 would drift from the
            // authored values, and a tolerant check could hide it.
            EXPECT_EQ(Scale(), authored);
        }
    }
}

TEST_F(AnimatedButtonTest, PressWithoutATransformChangesNothing) {
    button->tf = nullptr;
    PointerEventData e = Pointer();
    button->OnPointerDown(e);
    EXPECT_FALSE(button->isCLicked);
    button->OnPointerClick(e);
    EXPECT_EQ(clicks, 1);  // the click does not need the graphic
}

TEST_F(AnimatedButtonTest, ClickRulesWithoutTheSoundService) {
    PointerEventData e = Pointer();
    button->OnPointerClick(e);
    EXPECT_EQ(clicks, 1);  // silently, no sound service in this scene
    button->interactable = false;
    button->OnPointerClick(e);
    EXPECT_EQ(clicks, 1);
    button->Press();  // from code: interactable does not matter
    EXPECT_EQ(clicks, 2);
    button->SetEnabled(false);
    button->Press();
    EXPECT_EQ(clicks, 2);
    button->SetEnabled(true);
    // The component is enabled again first, so the inactive object is the one thing left that can
    // block this Press.
    button->gameObject().SetActive(false);
    button->Press();
    EXPECT_EQ(clicks, 2);
}

TEST_F(AnimatedButtonTest, RealPointerShrinksWhileHeldAndClicksOnRelease) {
    Frame();
    // Half of the 540 by 960 screen, a point the test needs to lie over the button.
    const Vec2 centre{270, 480};
    Input::PointerMove(centre);
    Input::PointerDown(centre, 0);
    Frame();
    EXPECT_TRUE(button->isCLicked);
    EXPECT_FLOAT_EQ(Scale().x, authored.x * 0.9f);
    EXPECT_EQ(clicks, 0);
    Frame();  // held: shrunk once, not again every frame
    EXPECT_FLOAT_EQ(Scale().x, authored.x * 0.9f);
    Input::PointerUp(centre, 0);
    Frame();
    EXPECT_FALSE(button->isCLicked);
    EXPECT_EQ(Scale(), authored);
    EXPECT_EQ(clicks, 1);
}

TEST_F(AnimatedButtonTest, ReleasedOffTheButtonRestoresWithoutClicking) {
    Frame();
    Input::PointerMove({270, 480});
    Input::PointerDown({270, 480}, 0);
    Frame();
    // Far outside the button, which reaches 100 units sideways and 50 up or down from the centre.
    Input::PointerMove({20, 20});
    Frame();
    Input::PointerUp({20, 20}, 0);
    Frame();
    EXPECT_EQ(Scale(), authored);
    EXPECT_EQ(clicks, 0);
}
