/*
 * Pins down how canvases scale to the screen, which element a pointer hits, and how groups and
 * masks higher up affect the elements below. Apart from the scaler arithmetic, each test builds a
 * small tree with the fixture's helpers and then changes it step by step, so later checks depend
 * on the earlier ones. Hit tests and combined group values are read straight after a change, while
 * layout sizes and a button's visual state are read after Frame.
 */
#include <gtest/gtest.h>

#include <functional>

#include "UiFixture.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UITypes.h"

using namespace engine;
using uitest::UiFixture;

TEST(CanvasScalerMath, MatchWidthOrHeightTable) {
    struct Case {
        Vec2 screen;
        ScreenMatchMode mode;
        float match;
        float expect;
    };
    // Each axis has its own ratio to the 540 x 960 reference, and match blends their logarithms.
    // For 1080 x 3840 the ratios are 2 and 4, so a match of 0.5 gives 2 to the power 1.5, about
    // 2.83, where a plain average would give 3. Expand takes the smaller ratio and Shrink the
    // larger.
    const Case cases[] = {
        {{540, 960}, ScreenMatchMode::MatchWidthOrHeight, 0, 1},
        {{1080, 1920}, ScreenMatchMode::MatchWidthOrHeight, 0.3f, 2},
        {{1080, 2340}, ScreenMatchMode::MatchWidthOrHeight, 0, 2},              // tall phone, match width
        {{1080, 2340}, ScreenMatchMode::MatchWidthOrHeight, 1, 2.4375f},        // match height
        {{1080, 3840}, ScreenMatchMode::MatchWidthOrHeight, 0.5f, 2.8284271f},  // log blend of 2 and 4
        {{1080, 3840}, ScreenMatchMode::Expand, 0, 2},
        {{1080, 3840}, ScreenMatchMode::Shrink, 0, 4},
    };
    for (const auto& c : cases) {
        CanvasScaler s;
        s.referenceResolution = {540, 960};
        s.screenMatchMode = c.mode;
        s.matchWidthOrHeight = c.match;
        EXPECT_NEAR(s.ComputeScale(c.screen), c.expect, 1e-4f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
    CanvasScaler constant;
    constant.uiScaleMode = ScaleMode::ConstantPixelSize;
    constant.scaleFactor = 1.5f;
    // The constant mode ignores the screen: 100 x 100 is smaller than the reference, yet the
    // factor stays 1.5.
    EXPECT_FLOAT_EQ(constant.ComputeScale({100, 100}), 1.5f);
}

TEST_F(UiFixture, RootCanvasCoversTheScreenInReferenceUnits) {
    Screen::SetSize(1080, 2340);
    Canvas* canvas = MakeCanvas("Canvas");
    auto* scaler = canvas->gameObject().AddComponent<CanvasScaler>();
    scaler->matchWidthOrHeight = 0;
    GameObject* full = MakeBox("Full", &canvas->transform(), {}, {0, 0});
    // With the anchors on opposite corners of the parent, the size of 0 means no difference from
    // the parent, so the box fills it.
    RT(full)->SetAnchorMin({0, 0});
    RT(full)->SetAnchorMax({1, 1});
    Frame();
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 2);
    EXPECT_EQ(canvas->Rect()->Size(), Vec2(540, 1170));
    // World corners are in pixels while Size is in canvas units: 540 x 1170 units at scale 2 reach
    // 1080 x 2340.
    auto corners = RT(full)->GetWorldCorners();
    EXPECT_FLOAT_EQ(corners[0].x, 0);
    EXPECT_FLOAT_EQ(corners[0].y, 0);
    EXPECT_FLOAT_EQ(corners[2].x, 1080);
    EXPECT_FLOAT_EQ(corners[2].y, 2340);
    // The screen changes size (window resize): the canvas and the stretched child follow.
    Screen::SetSize(1080, 1920);
    Frame();
    // The width still gives scale 2, so 1920 pixels of height become 960 units.
    EXPECT_EQ(RT(full)->Size(), Vec2(540, 960));
}

TEST_F(UiFixture, TopmostIsLastDrawnAcrossSortOrderAndHierarchy) {
    Canvas* low = MakeCanvas("Low", 0);
    Canvas* high = MakeCanvas("High", 5);
    Canvas* lowToo = MakeCanvas("LowToo", 0);  // same order as Low, later in the hierarchy
    MakeBox("A", &low->transform(), {}, {100, 100});
    GameObject* b = MakeBox("B", &low->transform(), {}, {100, 100});
    GameObject* c = MakeBox("C", &lowToo->transform(), {}, {100, 100});
    // H reaches only 25 units from the centre, the other boxes 50. A point 40 units out therefore
    // misses H and hits whatever lies beneath it.
    GameObject* h = MakeBox("H", &high->transform(), {}, {50, 50});
    Vec2 centre = Screen({0, 0});
    EXPECT_EQ(EventSystem::RaycastTop(centre), h);
    EXPECT_EQ(EventSystem::RaycastTop(Screen({40, 0})), c);  // outside H, LowToo over Low
    lowToo->gameObject().SetActive(false);
    EXPECT_EQ(EventSystem::RaycastTop(Screen({40, 0})), b);  // later sibling over earlier
    // The first sibling is drawn first, so B drops behind A.
    RT(b)->SetAsFirstSibling();
    EXPECT_EQ(EventSystem::RaycastTop(Screen({40, 0}))->Name(), "A");
    // Raising a canvas's order puts it on top.
    low->sortingOrder = 10;
    EXPECT_EQ(EventSystem::RaycastTop(centre)->Name(), "A");
    // Graphics that are not raycast targets, disabled or inactive are passed over.
    low->gameObject().transform().Find("A")->gameObject().GetComponent<Image>()->raycastTarget = false;
    // From here each element taken out uncovers the next one down: A, then B, then H, and finally
    // nothing, as C's canvas is already inactive.
    EXPECT_EQ(EventSystem::RaycastTop(centre), b);
    b->GetComponent<Image>()->SetEnabled(false);
    EXPECT_EQ(EventSystem::RaycastTop(centre), h);
    h->SetActive(false);
    EXPECT_EQ(EventSystem::RaycastTop(centre), nullptr);
}

TEST_F(UiFixture, CanvasGroupsBlockAndMultiplyWhenNested) {
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* under = MakeBox("Under", &canvas->transform(), {}, {300, 300});
    GameObject* panel = MakeBox("Panel", &canvas->transform(), {}, {200, 200});
    GameObject* inner = MakeBox("Inner", &panel->transform(), {}, {100, 100});
    auto* outerGroup = panel->AddComponent<CanvasGroup>();
    auto* innerGroup = inner->AddComponent<CanvasGroup>();
    outerGroup->alpha = 0.5f;
    innerGroup->alpha = 0.5f;
    Vec2 centre = Screen({0, 0});
    EXPECT_EQ(EventSystem::RaycastTop(centre), inner);

    const auto& items = UISystem::Get().Collect();
    // The impossible -1 remains if inner is not among the collected items, so the check fails then
    // too. Otherwise both groups count: 0.5 x 0.5 = 0.25.
    float innerAlpha = -1;
    for (auto& d : items)
        if (&d.graphic->gameObject() == inner) innerAlpha = d.alpha;
    EXPECT_FLOAT_EQ(innerAlpha, 0.25f);

    // A group that does not block lets presses through the whole branch.
    outerGroup->blocksRaycasts = false;
    EXPECT_EQ(EventSystem::RaycastTop(centre), under);
    // ignoreParentGroups restarts the chain below it.
    innerGroup->ignoreParentGroups = true;
    EXPECT_EQ(EventSystem::RaycastTop(centre), inner);
    // The outer group's alpha drops out of the product, leaving only the inner group's own 0.5.
    EXPECT_FLOAT_EQ(CanvasGroup::Combined(*inner).alpha, 0.5f);
    // A fully transparent group still blocks while blocksRaycasts is set.
    innerGroup->ignoreParentGroups = false;
    outerGroup->blocksRaycasts = true;
    outerGroup->alpha = 0;
    EXPECT_EQ(EventSystem::RaycastTop(centre), inner);
    // Alpha, blocking and interactability combine separately, so an alpha of 0 does not make the
    // branch non-interactable.
    EXPECT_TRUE(CanvasGroup::Combined(*inner).interactable);
    outerGroup->interactable = false;
    EXPECT_FALSE(CanvasGroup::Combined(*inner).interactable);
}

// A button keeps what the groups above it let through between frames instead of
// walking up its parents every frame: every change that can alter it must reach it, at
// once (what the groups say now) and after a frame (the button's own state).
TEST_F(UiFixture, ButtonsSeeEveryChangeOfTheGroupsAboveThem) {
    // The registry lookup of CanvasGroup below needs the types registered first.
    RegisterUITypes();
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* top = MakeBox("Top", &canvas->transform(), {}, {300, 300});
    GameObject* mid = MakeBox("Mid", &top->transform(), {}, {200, 200});
    GameObject* other = MakeBox("Other", &canvas->transform(), {}, {100, 100});
    GameObject* go = MakeBox("Button", &mid->transform(), {}, {50, 50});
    auto* button = go->AddComponent<Button>();
    auto* topGroup = top->AddComponent<CanvasGroup>();
    auto* otherGroup = other->AddComponent<CanvasGroup>();
    otherGroup->interactable = false;
    // Stays null until the third step adds the group. The steps capture it by reference and build
    // on one another, so they can't be reordered or run singly.
    CanvasGroup* midGroup = nullptr;
    Frame();
    EXPECT_TRUE(button->IsInteractable());
    // Writing through this address goes straight to the bool with no setter call, and the button
    // must still notice.
    const FieldInfo* field = TypeRegistry::Find("CanvasGroup")->FindField("interactable");
    ASSERT_NE(field, nullptr);
    struct Step {
        const char* what;
        std::function<void()> change;
        bool interactable;
    };
    // Each expected value follows from all the changes so far. When the top group is locked but
    // the middle one ignores its parents, the button stays usable; once the middle heeds them
    // again, the top lock reaches it. Destroying the other group leaves the button with no group
    // above it, so it is usable.
    const Step steps[] = {
        {"the top group locks", [&] { topGroup->interactable = false; }, false},
        {"the top group unlocks through the registry's address",
         [&] { *static_cast<bool*>(field->address(*topGroup)) = true; }, true},
        {"a locked group added in the middle",
         [&] {
             midGroup = mid->AddComponent<CanvasGroup>();
             midGroup->SetInteractable(false);
         },
         false},
        {"the middle group disabled", [&] { midGroup->SetEnabled(false); }, true},
        {"the top locks, the middle group back, open and ignoring its parents",
         [&] {
             topGroup->interactable = false;
             midGroup->SetEnabled(true);
             midGroup->interactable = true;
             midGroup->ignoreParentGroups = true;
         },
         true},
        {"the middle group heeds its parents again", [&] { midGroup->ignoreParentGroups = false; }, false},
        {"the other group opens", [&] { otherGroup->interactable = true; }, false},
        {"the button moved under the other, open branch", [&] { go->transform().SetParent(&other->transform()); },
         true},
        {"the top opens and the other locks",
         [&] {
             topGroup->interactable = true;
             otherGroup->interactable = false;
         },
         false},
        {"the button moved back under the middle", [&] { go->transform().SetParent(&mid->transform()); }, true},
        {"the button moved under the other again", [&] { go->transform().SetParent(&other->transform()); }, false},
        {"the other group destroyed", [&] { Object::Destroy(otherGroup); }, true},
        {"the other object moved under the middle one", [&] { other->transform().SetParent(&mid->transform()); }, true},
        {"the middle group locks", [&] { midGroup->interactable = false; }, false},
        {"the middle group's object switched off and on, its group disabled meanwhile",
         [&] {
             // The group was locked in the step before. It is disabled while the object is
             // inactive, so the button has to pick up the change when the branch comes back.
             mid->SetActive(false);
             midGroup->SetEnabled(false);
             mid->SetActive(true);
         },
         true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        // Before the frame, the kept answer only has to agree with a fresh walk up the parents.
        // The listed value is checked after Frame, which leaves room for changes that take effect
        // with the frame.
        EXPECT_EQ(button->IsInteractable(), CanvasGroup::Combined(*go).interactable);
        Frame();
        EXPECT_EQ(button->IsInteractable(), s.interactable);
        EXPECT_EQ(button->CurrentState() == Selectable::State::Disabled, !s.interactable);
    }
}

TEST_F(UiFixture, MasksClipHitsToTheViewport) {
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* view = MakeBox("View", &canvas->transform(), {}, {200, 100}, false);
    view->AddComponent<RectMask2D>();
    // Item reaches 200 units above the centre but View only 50, so a point at 40 hits and one at
    // 120 is cut off by the parent's mask.
    GameObject* item = MakeBox("Item", &view->transform(), {0, 0}, {200, 400});
    EXPECT_EQ(EventSystem::RaycastTop(Screen({0, 40})), item);
    EXPECT_EQ(EventSystem::RaycastTop(Screen({0, 120})), nullptr);  // inside Item, outside View
}
