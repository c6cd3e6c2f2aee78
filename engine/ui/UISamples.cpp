/*
 * Builds demonstration scenes from a few shared helpers, which create an object with a
 * RectTransform, place it under a parent and attach the widget components. A scene starts with
 * MakeCanvas, puts down a full-size backdrop that ignores presses, then adds its widgets on top,
 * since later siblings are drawn over earlier ones. Scenes are reached by name through All();
 * building one adds objects and does not remove those of a scene built before.
 */
#include "engine/ui/UISamples.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

namespace {
RectTransform* Box(const std::string& name, Transform* parent, Vec2 pos, Vec2 size) {
    // The object is created with a RectTransform as its transform, which is what makes the
    // static_cast valid.
    auto* rt = static_cast<RectTransform*>(&GameObject::CreateWith<RectTransform>(name, parent)->transform());
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}
Image* Panel(const std::string& name, Transform* parent, Vec2 pos, Vec2 size, Color c) {
    auto* img = Box(name, parent, pos, size)->gameObject().AddComponent<Image>();
    img->color = c;
    return img;
}
Text* Label(const std::string& name, Transform* parent, Vec2 pos, Vec2 size, const std::string& s, int fontSize,
            Color c = Color::White()) {
    auto* t = Box(name, parent, pos, size)->gameObject().AddComponent<Text>();
    t->text = s;
    t->fontSize = fontSize;
    t->color = c;
    t->alignment = TextAlignment::MiddleCenter;
    // Captions do not catch presses, so a press on a button's text reaches the background that
    // carries the Button.
    t->raycastTarget = false;
    return t;
}
Color Hex(const char* h) {
    Color c;
    Color::FromHex(h, c);
    return c;
}
// A clipped view and the content inside it that grows down from its top edge, as a
// scroll list or a grid of cells wants it.
RectTransform* ClippedContent(Image* view) {
    // The mask goes on the view, so it clips the content but not the view's own image. The anchors
    // span the view's whole top edge, and with a zero size delta the content is as wide as the
    // view. The pivot at the top centre keeps that edge in place while the height changes. The
    // position is set last, once anchors and pivot are final.
    view->gameObject().AddComponent<RectMask2D>();
    RectTransform* content = Box("Content", &view->transform(), {}, {0, 0});
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    content->SetPivot({0.5f, 1});
    content->SetAnchoredPosition({0, 0});
    return content;
}
Button* MakeButton(const std::string& name, Transform* parent, Vec2 pos, const std::string& caption, Color c) {
    Image* bg = Panel(name, parent, pos, {260, 90}, c);
    auto* b = bg->gameObject().AddComponent<Button>();
    // Leaves a margin of 10 units at the sides and 5 above and below inside the 260 x 90
    // background.
    Label("Text", &bg->transform(), {}, {240, 80}, caption, 34);
    return b;
}
}  // namespace

Canvas* UISamples::MakeCanvas(const std::string& name, int sortingOrder) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name);
    auto* c = go->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    auto* s = go->AddComponent<CanvasScaler>();
    s->referenceResolution = {540, 960};
    // Zero matches by width alone: a screen 1080 pixels wide gives a scale of 2 whatever its
    // height.
    s->matchWidthOrHeight = 0;
    return c;
}

void UISamples::Buttons() {
    Canvas* c = MakeCanvas("Canvas");
    Panel("Backdrop", &c->transform(), {}, {540, 960}, Hex("#fff7e6"))->raycastTarget = false;
    Text* counter = Label("Counter", &c->transform(), {0, 300}, {500, 80}, "Clicks: 0", 40, Hex("#5a3a1a"));
    Button* play = MakeButton("PlayBtn", &c->transform(), {0, 100}, "Play", Hex("#3cb371"));
    // The count is shared with the callback because this function returns long before the first
    // click.
    auto clicks = std::make_shared<int>(0);
    Ref<Text> label = counter;
    play->onClick.Add([clicks, label] {
        // The label is looked up through its Ref on each click; if it is gone, the click does
        // nothing and the count stays as it was.
        if (Text* t = label.Get()) t->text = "Clicks: " + std::to_string(++*clicks);
    });
    Button* off = MakeButton("DisabledBtn", &c->transform(), {0, -40}, "Disabled", Hex("#3c8cdc"));
    // Gives the scene a button that is visible but refuses clicks.
    off->interactable = false;
    MakeButton("ShopBtn", &c->transform(), {0, -180}, "Shop", Hex("#e8a33c"));
}

void UISamples::Images() {
    Canvas* c = MakeCanvas("Canvas");
    Panel("Backdrop", &c->transform(), {}, {540, 960}, Hex("#20262e"))->raycastTarget = false;
    // The order must follow the values of Image::FillMethod, because the loop index is cast to it
    // below.
    const char* names[] = {"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"};
    for (int i = 0; i < 5; ++i) {
        // Five rows 150 units apart, from y = 330 down to -270, which leaves room for the bar at
        // -420.
        float y = 330 - float(i) * 150;
        Panel(std::string(names[i]) + "Back", &c->transform(), {-80, y}, {120, 120}, Hex("#3a414b"));
        Image* fill = Panel(names[i], &c->transform(), {-80, y}, {120, 120}, Hex("#ffcc33"));
        fill->type = Image::Type::Filled;
        fill->fillMethod = static_cast<Image::FillMethod>(i);
        // Runs through 0.2, 0.35, 0.5, 0.65 and 0.8, so the methods are seen at different amounts.
        // The unfilled part shows the darker panel of the same size behind it.
        fill->fillAmount = 0.2f + 0.15f * float(i);
        Label(std::string(names[i]) + "Name", &c->transform(), {120, y}, {240, 60}, names[i], 26);
    }
    // A progress bar as the win screen draws it: a fill anchored left whose width grows.
    Panel("BarBack", &c->transform(), {0, -420}, {440, 36}, Hex("#3a414b"));
    // Same place and size as BarBack. The rectangle keeps its 440 units and the fill covers 0.6 of
    // them, 264.
    Image* bar = Panel("Bar", &c->transform(), {0, -420}, {440, 36}, Hex("#3cb371"));
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->fillAmount = 0.6f;
}

void UISamples::Texts() {
    Canvas* c = MakeCanvas("Canvas");
    Panel("Backdrop", &c->transform(), {}, {540, 960}, Hex("#fdf6e3"))->raycastTarget = false;
    Color ink = Hex("#073642");
    const TextAlignment aligns[] = {TextAlignment::UpperLeft, TextAlignment::MiddleCenter, TextAlignment::LowerRight};
    for (int i = 0; i < 3; ++i) {
        float y = 300 - float(i) * 150;
        Panel("Frame" + std::to_string(i), &c->transform(), {0, y}, {440, 120}, Hex("#eee8d5"));
        Text* t = Label("Aligned" + std::to_string(i), &c->transform(), {0, y}, {440, 120}, "Level 12", 36, ink);
        // Replaces the MiddleCenter that Label sets. The text box equals the frame behind it, so
        // each alignment can be judged against the frame's edges.
        t->alignment = aligns[i];
    }
    Panel("WrapFrame", &c->transform(), {0, -160}, {300, 160}, Hex("#eee8d5"));
    // Breaks into lines because Text wraps by default; the frame behind it shows the width it has
    // to keep to.
    Label("Wrapped", &c->transform(), {0, -160}, {300, 160}, "We are updating more levels. Please wait", 28, ink);
    Panel("FitFrame", &c->transform(), {0, -350}, {300, 50}, Hex("#eee8d5"));
    Text* fit = Label("BestFit", &c->transform(), {0, -350}, {300, 50}, "Internet Connection Error", 40, ink);
    // From here on the layout tries sizes from 40 down to 10 and ignores fontSize. Wrapping is on,
    // so a size fits when all its lines together stay within the 50 units of height and no line is
    // wider than 300.
    fit->resizeTextForBestFit = true;
    fit->resizeTextMinSize = 10;
    fit->resizeTextMaxSize = 40;
}

void UISamples::ScrollList() {
    Canvas* c = MakeCanvas("Canvas");
    Panel("Backdrop", &c->transform(), {}, {540, 960}, Hex("#263238"))->raycastTarget = false;
    Image* view = Panel("Scroll", &c->transform(), {0, 0}, {440, 700}, Hex("#37474f"));
    RectTransform* content = ClippedContent(view);
    auto* col = content->gameObject().AddComponent<VerticalLayoutGroup>();
    col->padding = {20, 20, 20, 20};
    col->spacing = 16;
    // The layout sets the items' width: 440 for the view less 20 of padding at each side leaves
    // 400.
    col->childControlWidth = col->childForceExpandWidth = true;
    // Makes the content as tall as its items, which gives the list something to scroll: 20 items
    // of 90, 19 gaps of 16 and 40 of padding come to 2144 units in a view of 700.
    content->gameObject().AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 20; ++i) {
        Button* b = MakeButton("Item" + std::to_string(i), content, {}, "Item " + std::to_string(i + 1),
                               i % 2 ? Hex("#5c6bc0") : Hex("#26a69a"));
        // Widens the 260-unit button to the column's 400; the height of 90 is what the column
        // stacks.
        static_cast<RectTransform*>(&b->transform())->SetSizeDelta({400, 90});
    }
    auto* scroll = view->gameObject().AddComponent<ScrollRect>();
    // The ScrollRect sits on the view and moves the content, so it needs to be told which child
    // that is.
    scroll->content = content;
    scroll->horizontal = false;
}

void UISamples::Grid() {
    Canvas* c = MakeCanvas("Canvas");
    Panel("Backdrop", &c->transform(), {}, {540, 960}, Hex("#1e3a5f"))->raycastTarget = false;
    Image* view = Panel("Levels", &c->transform(), {0, -40}, {500, 800}, Hex("#254a75"));
    RectTransform* content = ClippedContent(view);
    auto* grid = content->gameObject().AddComponent<GridLayoutGroup>();
    // Three cells of 140, two gaps of 20 and 40 of padding make exactly the 500 units of the view.
    // A change to one of these numbers needs a matching change in the others.
    grid->cellSize = {140, 140};
    grid->spacing = {20, 20};
    grid->padding = {20, 20, 20, 20};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    grid->childAlignment = TextAlignment::UpperCenter;
    // Fifty cells in three columns make 17 rows: 17 x 140, 16 gaps of 20 and 40 of padding give
    // 2740 units of content in a view of 800.
    content->gameObject().AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 50; ++i) {
        // Three looks as in a level menu: Level1 to Level12 in one colour, Level13 in its own, and
        // the remaining 37 in a third.
        Image* cell = Panel("Level" + std::to_string(i + 1), content, {}, {140, 140},
                            i < 12 ? Hex("#ffb300") : (i == 12 ? Hex("#66bb6a") : Hex("#607d8b")));
        cell->gameObject().AddComponent<Button>();
        Label("Number", &cell->transform(), {}, {120, 120}, std::to_string(i + 1), 48);
    }
    auto* scroll = view->gameObject().AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
    // Placed on the canvas and not in the content, so it stays put while the grid scrolls. Its
    // lower edge at 380 clears the view's top at 360.
    Label("Title", &c->transform(), {0, 420}, {500, 80}, "Select level", 44);
}

void UISamples::Groups() {
    // Order 10 puts the overlay canvas above the menus whatever their order in the hierarchy.
    Canvas* back = MakeCanvas("Menus", 0);
    Canvas* front = MakeCanvas("Overlays", 10);
    Panel("Backdrop", &back->transform(), {}, {540, 960}, Hex("#f0f0f0"))->raycastTarget = false;
    MakeButton("UnderBtn", &back->transform(), {0, 250}, "Under", Hex("#3cb371"));
    // A faded, locked group: drawn at half alpha, its button does not react.
    Image* faded = Panel("Faded", &back->transform(), {0, 0}, {440, 200}, Hex("#3c8cdc"));
    // The group's settings reach everything below it, so LockedBtn and its caption fade and lock
    // without being changed themselves.
    auto* g = faded->gameObject().AddComponent<CanvasGroup>();
    g->alpha = 0.5f;
    g->interactable = false;
    MakeButton("LockedBtn", &faded->transform(), {}, "Locked", Hex("#e8a33c"));
    // An overlay that lets presses through (blocksRaycasts off) over a sort-ordered canvas.
    Image* notice = Panel("Notice", &front->transform(), {0, -250}, {440, 160}, Color{0, 0, 0, 0.6f});
    notice->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Label("NoticeText", &notice->transform(), {}, {420, 140}, "Not enough coin", 34);
}

const std::vector<UISample>& UISamples::All() {
    // Built on the first call and kept, so the returned reference stays valid for later calls.
    static const std::vector<UISample> all = {
        {"ui-buttons", Buttons},   {"ui-images", Images}, {"ui-text", Texts},
        {"ui-scroll", ScrollList}, {"ui-grid", Grid},     {"ui-groups", Groups},
    };
    return all;
}

}  // namespace engine
