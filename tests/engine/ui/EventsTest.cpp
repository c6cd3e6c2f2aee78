/*
 * Drives the UI event system with simulated mouse and touch input and checks which objects hear
 * about it, in what order. Small handler components append strings to a log owned by the fixture;
 * a test builds boxes under a canvas, attaches handlers, feeds input and compares the log. The
 * button tests count onClick calls and read the Image's tint or sprite instead. Later siblings lie
 * on top of earlier ones, so the order in which boxes are made decides what the pointer hits.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIDriver.h"

using namespace engine;
using uitest::UiFixture;

namespace {
// Records every pointer event it gets, tagged with its object's name.
struct Recorder : Component,
                  IPointerDownHandler,
                  IPointerUpHandler,
                  IPointerClickHandler,
                  IBeginDragHandler,
                  IDragHandler,
                  IEndDragHandler {
    // Borrowed from the fixture. Note dereferences it, so it must be set before the first event
    // arrives; Events::Record does this.
    std::vector<std::string>* log = nullptr;
    void Note(const char* what) { log->push_back(gameObject().Name() + ":" + what); }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnBeginDrag(PointerEventData&) override { Note("begin"); }
    void OnDrag(PointerEventData&) override { Note("drag"); }
    void OnEndDrag(PointerEventData&) override { Note("end"); }
};
// Has no drag handlers, so a drag that starts on this object has to be taken by an ancestor.
struct Presses : Component, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler {
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(PointerEventData&) override { log->push_back("Item:down"); }
    void OnPointerUp(PointerEventData&) override { log->push_back("Item:up"); }
    void OnPointerClick(PointerEventData&) override { log->push_back("Item:click"); }
};
// Has no press handlers, so a press on a child stays the child's until the drag begins. Entries
// carry no name because one such object is used per test.
struct DragOnly : Component, IBeginDragHandler, IDragHandler, IEndDragHandler {
    std::vector<std::string>* log = nullptr;
    void OnBeginDrag(PointerEventData&) override { log->push_back("begin"); }
    void OnDrag(PointerEventData&) override { log->push_back("drag"); }
    void OnEndDrag(PointerEventData&) override { log->push_back("end"); }
};
struct Hovers : Component, IPointerEnterHandler, IPointerExitHandler {
    std::vector<std::string>* log = nullptr;
    void OnPointerEnter(PointerEventData&) override { log->push_back(gameObject().Name() + ":enter"); }
    void OnPointerExit(PointerEventData&) override { log->push_back(gameObject().Name() + ":exit"); }
};
struct ClickOnly : Component, IPointerClickHandler {
    int clicks = 0;
    void OnPointerClick(PointerEventData&) override { ++clicks; }
};
}  // namespace

// googletest builds a new fixture for each test, so the log starts empty and the canvas is not
// shared between tests.
struct Events : UiFixture {
    std::vector<std::string> log;
    Canvas* canvas = nullptr;
    void SetUp() override { canvas = MakeCanvas("Canvas"); }
    Recorder* Record(GameObject* go) {
        auto* r = go->AddComponent<Recorder>();
        r->log = &log;
        return r;
    }
};

TEST_F(Events, PressReleaseClicksAndBubblesToNearestHandler) {
    GameObject* panel = MakeBox("Panel", &canvas->transform(), {}, {300, 300});
    GameObject* icon = MakeBox("Icon", &panel->transform(), {}, {50, 50});  // no handler of its own
    Record(panel);
    // The canvas centre lies inside both boxes, with Icon on top as the child.
    Vec2 p = Screen({0, 0});
    Press(p);
    EXPECT_TRUE(EventSystem::IsPointerOverUI());
    Release(p);
    EXPECT_EQ(log, (std::vector<std::string>{"Panel:down", "Panel:up", "Panel:click"}));
    // Id -1 is the mouse. The raycast result stays the object actually hit, Icon, although the
    // events went up to Panel.
    EXPECT_EQ(EventSystem::Get().Pointer(-1)->pointerCurrentRaycast.Get(), icon);

    // Released somewhere else: up goes to the pressed object, no click.
    log.clear();
    Press(p);
    // Panel reaches 150 from the centre, so (200, 300) is off it. Down and up then have different
    // targets, which rules out the click.
    Release(Screen({200, 300}));
    // The panel also drags: the move in the release frame drags first.
    EXPECT_EQ(log, (std::vector<std::string>{"Panel:down", "Panel:begin", "Panel:drag", "Panel:up", "Panel:end"}));
    EXPECT_FALSE(EventSystem::IsPointerOverUI());
}

TEST_F(Events, PressAndReleaseInOneFrameStillClicks) {
    GameObject* b = MakeBox("B", &canvas->transform(), {}, {100, 100});
    Record(b);
    // Both edges are queued before a single Frame. Looking just at the button's state at the end
    // of the frame would find it up and miss the press.
    Input::PointerDown(Screen({0, 0}));
    Input::PointerUp(Screen({0, 0}));
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"B:down", "B:up", "B:click"}));
}

TEST_F(Events, DragPastThresholdCancelsTheClickOfTheObjectBelow) {
    GameObject* list = MakeBox("List", &canvas->transform(), {}, {400, 400});
    list->AddComponent<DragOnly>()->log = &log;
    GameObject* plain = MakeBox("Plain", &list->transform(), {}, {100, 100});
    auto* click = plain->AddComponent<ClickOnly>();
    // Made after Plain with the same size and place, so Item covers it and takes the presses until
    // it is switched off below.
    GameObject* item = MakeBox("Item", &list->transform(), {}, {100, 100});
    item->AddComponent<Presses>()->log = &log;
    Vec2 p = Screen({0, 0});
    Press(p);
    MoveTo(p + Vec2{0, 4});  // inside the threshold: no drag yet
    EXPECT_EQ(log, (std::vector<std::string>{"Item:down"}));
    // Crossing the threshold makes this one move log three entries: begin on List, up on Item,
    // then the first drag.
    MoveTo(p + Vec2{0, 30});
    MoveTo(p + Vec2{0, 40});
    // Same point as the last move, so the release adds no further drag, just the end. Item gets no
    // click although the pointer is still over the list.
    Release(p + Vec2{0, 40});
    // The drag takes the pointer: the pressed item gets its up when the drag starts.
    EXPECT_EQ(log, (std::vector<std::string>{"Item:down", "begin", "Item:up", "drag", "drag", "end"}));

    // Without moving, the same press clicks the item.
    log.clear();
    Press(p);
    Release(p);
    EXPECT_EQ(log, (std::vector<std::string>{"Item:down", "Item:up", "Item:click"}));

    // An element with only a click handler is its own press target.
    item->SetActive(false);
    // With Item inactive the ray reaches Plain. It has no down handler, yet its click must not be
    // lost to List above it.
    Press(p);
    Release(p);
    EXPECT_EQ(click->clicks, 1);
}

TEST_F(Events, TouchesArePointersOfTheirOwn) {
    GameObject* b = MakeBox("B", &canvas->transform(), {-100, 0}, {100, 100});
    Record(b);
    // Finger 3 lands on B, which spans x -150 to -50; finger 7 lands on bare canvas. Each id must
    // keep its own hit result, so one finger over the UI says nothing about the other.
    Input::TouchEvent({3, Screen({-100, 0}), {}, TouchPhase::Began});
    Input::TouchEvent({7, Screen({150, 0}), {}, TouchPhase::Began});
    Frame();
    EXPECT_TRUE(EventSystem::IsPointerOverUI(3));
    EXPECT_FALSE(EventSystem::IsPointerOverUI(7));
    Input::TouchEvent({3, Screen({-100, 0}), {}, TouchPhase::Ended});
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"B:down", "B:up", "B:click"}));
    // The lift is delivered in the frame before; one more frame has to pass before the pointer's
    // data is expected to be gone.
    Frame();
    EXPECT_EQ(EventSystem::Get().Pointer(3), nullptr);  // the lifted finger is forgotten
}

TEST_F(Events, ButtonClicksOnlyWhenInteractableAndShowsPressedTint) {
    GameObject* go = MakeBox("Play", &canvas->transform(), {}, {200, 80});
    auto* button = go->AddComponent<Button>();
    // Without a fade the tint reaches its target at once, so the exact colour comparisons below
    // hold right after a press or release.
    button->colors.fadeDuration = 0;
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    Vec2 p = Screen({0, 0});
    Press(p);
    EXPECT_EQ(go->GetComponent<Image>()->Tint(), button->colors.pressedColor);
    Release(p);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(go->GetComponent<Image>()->Tint(), button->colors.highlightedColor);  // mouse still over it

    button->interactable = false;
    // The changed flag is set directly on the field; a frame runs before the tint is compared with
    // the disabled colour.
    Frame();
    EXPECT_EQ(go->GetComponent<Image>()->Tint(), button->colors.disabledColor);
    Press(p);
    Release(p);
    EXPECT_EQ(clicks, 1);

    button->interactable = true;
    // The button's own flag is on again, so it is the group on the same object that blocks the
    // click here. Both must allow it.
    go->AddComponent<CanvasGroup>()->interactable = false;
    Press(p);
    Release(p);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Events, ClickByPathReportsWhatStopsTheClick) {
    GameObject* menu = MakeBox("Menu", &canvas->transform(), {}, {400, 400}, false);
    GameObject* go = MakeBox("PlayBtn", &menu->transform(), {0, 0}, {200, 80});
    auto* button = go->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    std::string error;

    // ClickUIPath returns false and fills error with the reason when the click cannot land; on
    // success the button's onClick has run by the time it returns.
    EXPECT_TRUE(ClickUIPath("Canvas/Menu/PlayBtn", error, dt)) << error;
    EXPECT_EQ(clicks, 1);

    EXPECT_FALSE(ClickUIPath("Canvas/Menu/Nope", error, dt));
    EXPECT_EQ(error, "click \"Canvas/Menu/Nope\": no such object");

    menu->SetActive(false);
    EXPECT_FALSE(ClickUIPath("Canvas/Menu/PlayBtn", error, dt));
    // The message names the inactive ancestor, Menu, not the button, whose own flag is still on.
    EXPECT_EQ(error, "click \"Canvas/Menu/PlayBtn\": inactive (\"Canvas/Menu\" is inactive)");
    menu->SetActive(true);

    // Popup is a later sibling of Menu and spans x -100 to 200 and y -150 to 150, which covers the
    // whole 200 x 80 button.
    GameObject* cover = MakeBox("Popup", &canvas->transform(), {50, 0}, {300, 300});
    EXPECT_FALSE(ClickUIPath("Canvas/Menu/PlayBtn", error, dt));
    EXPECT_EQ(error, "click \"Canvas/Menu/PlayBtn\": covered by \"Canvas/Popup\"");
    // The popup stays active; once it is no raycast target the pointer passes through it to the
    // button.
    cover->GetComponent<Image>()->raycastTarget = false;

    button->interactable = false;
    EXPECT_FALSE(ClickUIPath("Canvas/Menu/PlayBtn", error, dt));
    EXPECT_EQ(error, "click \"Canvas/Menu/PlayBtn\": not interactable");
    button->interactable = true;

    EXPECT_TRUE(ClickUIPath("Canvas/Menu/PlayBtn", error, dt)) << error;
    // Two successful calls, two clicks: none of the refused ones reached onClick.
    EXPECT_EQ(clicks, 2);
}

TEST_F(Events, SpriteSwapShowsThePressedSpriteAndRestoresTheCurrentOne) {
    GameObject* go = MakeBox("Card", &canvas->transform(), {}, {200, 80});
    auto* img = go->GetComponent<Image>();
    auto* button = go->AddComponent<Button>();
    button->transition = Selectable::Transition::SpriteSwap;
    // One white pixel serves all three textures. The sprites are told apart by identity, not by
    // how they look.
    uint8_t px[4] = {255, 255, 255, 255};
    auto normal = Sprite::Create(Texture::FromRgba(1, 1, px, "n"));
    auto pressed = Sprite::Create(Texture::FromRgba(1, 1, px, "p"));
    auto loaded = Sprite::Create(Texture::FromRgba(1, 1, px, "l"));
    img->sprite = normal;
    button->SetPressedSprite(pressed);
    Vec2 p = Screen({0, 0});
    Press(p);
    EXPECT_EQ(img->sprite, pressed);
    Release(p);
    EXPECT_EQ(img->sprite, normal);
    // The resting sprite must be taken anew at each press. If it were remembered from the first
    // press, the second release would bring back normal instead of loaded.
    img->sprite = loaded;  // code gives the card its picture while it rests
    Press(p);
    Release(p);
    EXPECT_EQ(img->sprite, loaded);
}

// The hover keeps its lists from frame to frame: every move must still enter and exit
// exactly the objects whose chain under the pointer changed, the shared parent staying.
TEST_F(Events, HoverEntersAndExitsOnlyWhereTheChainUnderThePointerChanged) {
    // Panel spans -200 to 200 both ways; Left covers x -150 to -50 and Right 50 to 150, both
    // within 50 of the middle line. So (0, 150) hits Panel alone and (260, 470) hits nothing.
    GameObject* panel = MakeBox("Panel", &canvas->transform(), {}, {400, 400});
    GameObject* left = MakeBox("Left", &panel->transform(), {-100, 0}, {100, 100});
    GameObject* right = MakeBox("Right", &panel->transform(), {100, 0}, {100, 100});
    for (GameObject* go : {panel, left, right}) go->AddComponent<Hovers>()->log = &log;
    // The rows depend on each other: the events expected of a move follow from where the previous
    // row left the pointer.
    const struct {
        Vec2 at;
        std::vector<std::string> events;
    } moves[] = {
        {Screen({-100, 0}), {"Left:enter", "Panel:enter"}},
        {Screen({-90, 0}), {}},  // still over the same chain: nothing
        {Screen({100, 0}), {"Left:exit", "Right:enter"}},
        {Screen({0, 150}), {"Right:exit"}},
        {Screen({0, 150}), {}},
        {Screen({-100, 0}), {"Left:enter"}},
        {Screen({260, 470}), {"Left:exit", "Panel:exit"}},  // off the panel
        {Screen({100, 0}), {"Right:enter", "Panel:enter"}},
    };
    int step = 0;
    for (const auto& m : moves) {
        log.clear();
        MoveTo(m.at);
        // Sorted copies compare which events came, not their order. Duplicates survive sorting, so
        // an object entered twice still fails the test.
        std::vector<std::string> got = log, want = m.events;
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want) << "move " << step;
        ++step;
    }
}
