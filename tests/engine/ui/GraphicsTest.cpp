/*
 * Checks the geometry that Image and Text produce and the draw commands that UISystem makes from
 * it. The first tests fill a UIMesh directly and measure its area and bounds; the later ones draw
 * whole canvases into a DrawList and inspect batches, clip rectangles and vertices. Mesh
 * coordinates are canvas units with y up, while drawn vertices are screen pixels with y down. With
 * the 540 x 960 viewport, a point (x, y) from the canvas centre lands at (270 + x, 480 - y).
 */
#include <gtest/gtest.h>

#include <memory>

#include "UiFixture.h"
#include "engine/render/DrawList.h"
#include "engine/render/Font.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/Viewport.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"

using namespace engine;
using uitest::UiFixture;

namespace {
// Starts inside out, so the first vertex sets all four sides. For a mesh without vertices it stays
// that way and its numbers mean nothing.
struct Box {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};
Box Bounds(const UIMesh& m) {
    Box b;
    for (auto& v : m.vertices) {
        b.x0 = std::min(b.x0, v.position.x);
        b.y0 = std::min(b.y0, v.position.y);
        b.x1 = std::max(b.x1, v.position.x);
        b.y1 = std::max(b.y1, v.position.y);
    }
    return b;
}
// Each call makes a new texture, so two sprites from here do not share a batch even when their
// pixels are equal. The buffer holds four bytes per pixel, all 255: opaque white.
std::shared_ptr<Sprite> SolidSprite(int w, int h) {
    std::vector<uint8_t> px(size_t(w * h * 4), 255);
    return Sprite::Create(Texture::FromRgba(w, h, px.data(), "solid"));
}
}  // namespace

// Area and bounds are checked together because neither is enough alone. Half of a radial 90 fill
// is a triangle of area 5000 whose bounds are still the whole 100 x 100 square.
TEST(ImageFill, GeometryTable) {
    using M = Image::FillMethod;
    struct Case {
        const char* what;
        Rect rect;
        M method;
        // Its meaning depends on the method: 0 is the left for Horizontal but the bottom for
        // Radial360, where 2 is the top.
        int origin;
        float amount;
        bool clockwise;
        // For example, an eighth of a turn in the square is the triangle (50, 50), (50, 0), (0,
        // 0): 50 x 50 / 2 = 1250.
        float area;
        Box bounds;
    };
    const Rect wide{0, 0, 100, 50}, square{0, 0, 100, 100};
    const Case cases[] = {
        {"horizontal from the left", wide, M::Horizontal, 0, 0.3f, true, 1500, {0, 0, 30, 50}},
        {"horizontal from the right", wide, M::Horizontal, 1, 0.3f, true, 1500, {70, 0, 100, 50}},
        {"vertical from the top", wide, M::Vertical, 1, 0.5f, true, 2500, {0, 25, 100, 50}},
        {"radial 360 a quarter, clockwise from the bottom", wide, M::Radial360, 0, 0.25f, true, 1250, {0, 0, 50, 25}},
        {"radial 360 an eighth of a square", square, M::Radial360, 0, 0.125f, true, 1250, {0, 0, 50, 50}},
        {"radial 360 half from the top", square, M::Radial360, 2, 0.5f, true, 5000, {50, 0, 100, 100}},
        {"radial 360 full", wide, M::Radial360, 0, 1, true, 5000, {0, 0, 100, 50}},
        {"radial 90 half from the bottom-left corner", square, M::Radial90, 0, 0.5f, true, 5000, {0, 0, 100, 100}},
        {"radial 180 half, clockwise from the bottom", square, M::Radial180, 0, 0.5f, true, 5000, {0, 0, 50, 100}},
        {"radial 180 half, counter-clockwise", square, M::Radial180, 0, 0.5f, false, 5000, {50, 0, 100, 100}},
        {"nothing at zero", wide, M::Radial360, 0, 0, true, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UIMesh m;
        // The uv pairs belong to the bottom-left and top-right corners. v runs from 1 down to 0 as
        // y rises, because y points up here while v starts at the top.
        Image::AddFilled(m, c.rect, {0, 1}, {1, 0}, Color::White(), c.method, c.origin, c.amount, c.clockwise);
        EXPECT_NEAR(m.Area(), c.area, 0.05f);
        if (c.area == 0) {
            // Zero area could also come from flat triangles, so the mesh must hold nothing at all.
            // Its bounds would be meaningless, hence the skip.
            EXPECT_TRUE(m.Empty());
            continue;
        }
        Box b = Bounds(m);
        EXPECT_NEAR(b.x0, c.bounds.x0, 1e-3);
        EXPECT_NEAR(b.y0, c.bounds.y0, 1e-3);
        EXPECT_NEAR(b.x1, c.bounds.x1, 1e-3);
        EXPECT_NEAR(b.y1, c.bounds.y1, 1e-3);
        // uv follows position: the left edge samples u = 0, the top edge v = 0.
        for (auto& v : m.vertices) {
            // A partial fill crops the picture and does not squeeze it: filling 0.3 of a width of
            // 100 ends at x = 30 with u = 0.3, not 1.
            EXPECT_NEAR(v.uv.x, (v.position.x - c.rect.x) / c.rect.width, 1e-4);
            EXPECT_NEAR(v.uv.y, 1 - (v.position.y - c.rect.y) / c.rect.height, 1e-4);
        }
    }
}

TEST_F(UiFixture, SlicedNativeSizeAndPreserveAspect) {
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* go = MakeBox("Panel", &canvas->transform(), {}, {100, 60});
    auto* img = go->GetComponent<Image>();
    img->sprite = SolidSprite(30, 30);
    img->type = Image::Type::Sliced;
    img->SetBorder(10, 10, 10, 10);
    UIMesh m;
    img->PopulateMesh(m);
    // Borders on four sides cut the rectangle into 3 x 3 quads of two triangles, six indices each.
    // Together they still cover 100 x 60.
    EXPECT_EQ(m.indices.size(), 9u * 6u);
    EXPECT_NEAR(m.Area(), 6000, 1e-2);
    // The corners keep their border size; the centre stretches.
    EXPECT_NEAR(m.vertices[0].position.x, -50, 1e-4);
    // Vertex 2 is on the inner side of the first corner quad: -50 plus the border of 10.
    EXPECT_NEAR(m.vertices[2].position.x, -40, 1e-4);
    img->fillCenter = false;
    m.Clear();
    img->PopulateMesh(m);
    // The centre is what the borders leave: 100 - 20 by 60 - 20.
    EXPECT_NEAR(m.Area(), 6000 - 80 * 40, 1e-2);

    img->type = Image::Type::Simple;
    img->sprite = SolidSprite(40, 20);
    img->SetNativeSize();
    EXPECT_EQ(RT(go)->Size(), Vec2(40, 20));
    // A square box for a 2:1 picture. The scale is the smaller of 100 / 40 and 100 / 20, so 2.5,
    // which gives 100 x 50 with the spare height split above and below.
    RT(go)->SetSizeDelta({100, 100});
    img->preserveAspect = true;
    m.Clear();
    img->PopulateMesh(m);
    Box b = Bounds(m);
    EXPECT_NEAR(b.x1 - b.x0, 100, 1e-3);
    EXPECT_NEAR(b.y1 - b.y0, 50, 1e-3);
    EXPECT_NEAR(b.y0, -25, 1e-3);  // centred by the pivot
}

TEST_F(UiFixture, DrawsCanvasesInOrderBatchedClippedAndFaded) {
    Canvas* back = MakeCanvas("Back", 0);
    Canvas* front = MakeCanvas("Front", 1);
    // A goes into the front canvas before the back one has any content, so its place in the list
    // must come from the canvas order, not from the order of creation.
    GameObject* a = MakeBox("A", &front->transform(), {0, 0}, {100, 40});
    MakeBox("B", &back->transform(), {0, 100}, {20, 20});
    MakeBox("C", &back->transform(), {0, -100}, {20, 20});
    a->GetComponent<Image>()->color = {1, 0, 0, 1};
    a->AddComponent<CanvasGroup>()->alpha = 0.5f;
    GameObject* view = MakeBox("View", &front->transform(), {0, 200}, {50, 50}, false);
    view->AddComponent<RectMask2D>();
    // Far larger than the 50 x 50 view, so the mask has something to cut off.
    MakeBox("Clipped", &view->transform(), {}, {400, 400});

    DrawList list;
    Viewport vp;
    vp.width = 540;
    vp.height = 960;
    UISystem::Get().Draw(list, vp);
    // B and C share one untextured batch, A joins it; the masked child needs its own.
    ASSERT_EQ(list.Commands().size(), 2u);
    EXPECT_FALSE(list.Commands()[0].clipped);
    EXPECT_TRUE(list.Commands()[1].clipped);
    // View's centre (0, 200) is (270, 280) on screen; less half its size that gives (245, 255).
    EXPECT_EQ(list.Commands()[1].clip, (ClipRect{245, 255, 50, 50}));
    // A is last in the first batch: screen pixels, y down, half transparent red.
    const auto& v = list.Vertices();
    const DrawVertex& last = v[list.Commands()[0].firstVertex + list.Commands()[0].vertexCount - 1];
    EXPECT_EQ(last.r, 255);
    EXPECT_EQ(last.g, 0);
    // Colour alpha 1 times group alpha 0.5 is 127.5 of 255, rounded up.
    EXPECT_EQ(last.a, 128);
    float minY = 1e9f, maxY = -1e9f;
    // The first four vertices are B's quad: Back is drawn first and B is its first child.
    for (uint32_t i = 0; i < 4; ++i) {
        minY = std::min(minY, v[i].y);
        maxY = std::max(maxY, v[i].y);
    }
    EXPECT_FLOAT_EQ(minY, 480 - 110);  // B sits 100 above the centre: smaller y on screen
    EXPECT_FLOAT_EQ(maxY, 480 - 90);
}

TEST_F(UiFixture, TextSetsAtCanvasDensityAlignsWrapsAndFits) {
    Screen::SetSize(1080, 1920);
    Canvas* canvas = MakeCanvas("Canvas");
    canvas->gameObject().AddComponent<CanvasScaler>();
    // The scaler needs a frame to set the canvas scale, on which the pixel sizes below depend.
    Frame();
    ASSERT_FLOAT_EQ(canvas->ScaleFactor(), 2);
    std::string err;
    auto font = Font::Load(std::string(SNOUT_SOURCE_DIR) + "/assets/Fonts/DejaVuSans.ttf", &err);
    // An assertion that stops the test, since the font is dereferenced further down.
    ASSERT_TRUE(font) << err;
    GameObject* go = MakeBox("Label", &canvas->transform(), {}, {300, 100}, false);
    auto* text = go->AddComponent<Text>();
    text->font = font;
    text->fontSize = 20;
    text->text = "Level 12";
    text->alignment = TextAlignment::MiddleCenter;
    Text::Layout lay = text->ComputeLayout();
    EXPECT_EQ(lay.pixelSize, 40);  // sharp on a 2x screen
    ASSERT_EQ(lay.lines.lines.size(), 1u);
    // Glyphs are measured at 40 pixels, but the preferred size is in canvas units, hence the
    // division by the scale of 2.
    EXPECT_NEAR(text->PreferredSize().x, float(font->MeasureWidth("Level 12", 40)) / 2, 1e-3);

    UIMesh m;
    text->PopulateMesh(m);
    ASSERT_EQ(m.sections.size(), 1u);
    ASSERT_NE(m.sections[0].texture, nullptr);
    Box b = Bounds(m);
    EXPECT_NEAR(b.x0 + b.x1, 0, 1.0f);  // centred on the pivot
    EXPECT_NEAR(b.y0 + b.y1, 0, 1.0f);

    // Narrow box: wraps into two lines, truncated when they do not fit the height.
    RT(go)->SetSizeDelta({float(font->MeasureWidth("Level", 40)) / 2 + 2, 100});
    // The box is 2 units wider than "Level" alone, so that word fits a line and "12" has to go to
    // the next.
    EXPECT_EQ(text->ComputeLayout().lines.lines.size(), 2u);
    text->horizontalOverflow = HorizontalWrapMode::Overflow;
    EXPECT_EQ(text->ComputeLayout().lines.lines.size(), 1u);

    // Best fit picks the largest size that fits the box.
    text->horizontalOverflow = HorizontalWrapMode::Wrap;
    text->text = "Internet Connection Error";
    RT(go)->SetSizeDelta({200, 30});
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 6;
    text->resizeTextMaxSize = 60;
    // The 200 x 30 box is 400 x 60 pixels at this scale, and the layout's widths and heights are
    // in pixels. That is where the limits below come from, with half a pixel of tolerance.
    Text::Layout fit = text->ComputeLayout();
    EXPECT_LT(fit.fontSize, 60);
    EXPECT_GE(fit.fontSize, 6);
    EXPECT_LE(fit.lines.height, 60 + 0.5f);
    // Equal limits pin best fit to one size. If one step larger did not overflow in height or
    // width, the size found before was not the largest.
    text->resizeTextMaxSize = fit.fontSize + 1;
    text->resizeTextMinSize = fit.fontSize + 1;
    Text::Layout bigger = text->ComputeLayout();
    bool overflows = bigger.lines.height > 60.5f;
    for (auto& l : bigger.lines.lines) overflows = overflows || l.width > 400.5f;
    EXPECT_TRUE(overflows);
}

TEST_F(UiFixture, BatchesByTextureOnlyWhereNothingOverlaps) {
    Canvas* canvas = MakeCanvas("Canvas");
    auto a = SolidSprite(2, 2), b = SolidSprite(2, 2);
    // Cells are drawn in the order they are made, so a later one lies above an earlier one it
    // overlaps.
    auto cell = [&](const char* name, Vec2 at, const std::shared_ptr<Sprite>& s) {
        MakeBox(name, &canvas->transform(), at, {100, 100})->GetComponent<Image>()->sprite = s;
    };
    // Two cells, each a picture with a badge on it: pictures batch, badges batch.
    cell("A1", {-150, 0}, a);
    cell("B1", {-150, 0}, b);
    cell("A2", {150, 0}, a);
    cell("B2", {150, 0}, b);
    Viewport vp;
    vp.width = 540;
    vp.height = 960;
    DrawList list;
    UISystem::Get().Draw(list, vp);
    // A2 spans x 100 to 200 and B1 -200 to -100. They do not touch, so A2 may be drawn ahead of B1
    // and join A1, two quads in the first command; B2 then joins B1.
    ASSERT_EQ(list.Commands().size(), 2u);
    EXPECT_EQ(list.Commands()[0].vertexCount, 8u);

    // A third picture over the first badge must stay above it.
    cell("A3", {-140, 0}, a);
    list.Clear();
    UISystem::Get().Draw(list, vp);
    // A3 spans x -190 to -90 and overlaps B1. Joining the first batch would put it under the
    // badge, so it needs a third command despite the shared texture.
    ASSERT_EQ(list.Commands().size(), 3u);
    EXPECT_EQ(list.Commands()[2].vertexCount, 4u);
    EXPECT_FLOAT_EQ(list.Vertices()[list.Commands()[2].firstVertex].x, 270 - 140 - 50);
}

// Drawn frame after frame, a graphic lands where its transforms put it now: after its
// parent moves, turns or scales, after its own rectangle changes size, and after it is
// moved under another parent.
TEST_F(UiFixture, GraphicsFollowEveryChangeOfTheirTransforms) {
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* panel = MakeBox("Panel", &canvas->transform(), {0, 0}, {200, 200}, false);
    GameObject* other = MakeBox("Other", &canvas->transform(), {100, 0}, {50, 50}, false);
    GameObject* box = MakeBox("Box", &panel->transform(), {10, 20}, {40, 30});
    Viewport vp;
    vp.width = 540;
    vp.height = 960;
    // The box's drawn corners, left-most x and top-most y.
    auto corner = [&] {
        DrawList list;
        UISystem::Get().Draw(list, vp);
        // Box is the one thing here that draws; the panels are made without an image. A second
        // command would spoil the corner found below.
        EXPECT_EQ(list.Commands().size(), 1u);
        float x = 1e9f, y = 1e9f;
        for (const DrawVertex& v : list.Vertices()) x = std::min(x, v.x), y = std::min(y, v.y);
        return Vec2{x, y};
    };
    // Left edge 270 + 10 - 20 = 260, top edge 480 - 20 - 15 = 445. The next call repeats it
    // because a result kept from the first draw must give the same answer.
    EXPECT_EQ(corner(), (Vec2{270 + 10 - 20, 480 - 20 - 15}));
    EXPECT_EQ(corner(), (Vec2{270 + 10 - 20, 480 - 20 - 15})) << "drawn again unchanged";
    panel->transform().SetLocalPosition(panel->transform().LocalPosition() + Vec3{5, 0, 0});
    EXPECT_EQ(corner(), (Vec2{270 + 15 - 20, 480 - 20 - 15}));
    panel->transform().SetLocalScale({2, 2, 1});
    // The scale works around the panel's centre, so the box's offset and its half size both
    // double, while the panel's own shift of 5 does not: x is 255, y is 410.
    EXPECT_EQ(corner(), (Vec2{270 + 5 + 2 * (10 - 20), 480 - 2 * (20 + 15)}));
    panel->transform().SetLocalScale({1, 1, 1});
    RT(box)->SetSizeDelta({60, 30});
    // Growing the width by 20 about the centre moves the left edge by 10, from 265 to 255; the top
    // stays.
    EXPECT_EQ(corner(), (Vec2{270 + 15 - 30, 480 - 20 - 15}));
    // With false the box keeps its local position (10, 20) and so jumps to the new parent, giving
    // x = 350 on screen.
    box->transform().SetParent(&other->transform(), false);
    EXPECT_EQ(corner(), (Vec2{270 + 100 + 10 - 30, 480 - 20 - 15}));
}
