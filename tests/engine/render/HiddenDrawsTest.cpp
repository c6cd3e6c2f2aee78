// Quads behind a later opaque quad are not drawn, and the picture stays the same.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/HiddenDraws.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {
// `alpha` for the pixel at `hole` (x, y), 255 elsewhere.
std::shared_ptr<Texture> Picture(int w, int h, uint8_t alpha, int holeX = 0, int holeY = 0) {
    std::vector<uint8_t> px(size_t(w * h * 4));
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = uint8_t(i * 7);
        px[i + 1] = uint8_t(i * 3);
        px[i + 2] = 90;
        px[i + 3] = 255;
    }
    px[size_t((holeY * w + holeX) * 4 + 3)] = alpha;
    return Texture::FromRgba(w, h, px.data(), "picture");
}
}  // namespace

TEST(HiddenDraws, FindsWhatALaterOpaqueQuadCovers) {
    auto opaque = Picture(8, 8, 255);
    auto holed = Picture(8, 8, 0, 4, 4);
    auto topRowOff = Picture(8, 8, 100, 3, 0);  // opaque below its first row
    struct Case {
        const char* name;
        const Texture* cover;  // null: a plain fill
        float coverAlpha;
        PixelRect coverRect;
        bool clipCover;  // the cover drawn inside a clip of its left half
        bool hidden;
    };
    const Case cases[] = {
        {"opaque picture", opaque.get(), 1, {10, 10, 50, 40}, false, true},
        {"plain fill", nullptr, 1, {10, 10, 50, 40}, false, true},
        {"edges between pixel centres", opaque.get(), 1, {10.4f, 9.6f, 49.2f, 40.8f}, false, true},
        {"not quite opaque", opaque.get(), 0.99f, {10, 10, 50, 40}, false, false},
        {"a transparent pixel", holed.get(), 1, {10, 10, 50, 40}, false, false},
        {"opaque but for an edge row, clear of it", topRowOff.get(), 1, {10, 10, 50, 40}, false, true},
        {"opaque but for an edge row, over it", topRowOff.get(), 1, {10, 15, 50, 35}, false, false},
        {"only partly over", opaque.get(), 1, {10, 10, 20, 40}, false, false},
        {"clipped off it", opaque.get(), 1, {10, 10, 50, 40}, true, false},
    };
    for (const Case& k : cases) {
        DrawList list;
        auto under = Picture(4, 4, 255), other = Picture(2, 2, 255);
        list.AddRect({20, 20, 30, 20}, Color::White(), under.get());  // a quad
        const Vec2 tri[3] = {{20, 20}, {50, 25}, {30, 38}};
        DrawList::Span s = list.AddTriangles(other.get(), 3, 3);  // geometry of no quads
        for (int i = 0; i < 3; ++i) {
            s.vertices[i].x = tri[i].x;
            s.vertices[i].y = tri[i].y;
            s.indices[i] = s.base + i;
        }
        if (k.clipCover) list.PushClip({0, 0, 30, 64});
        list.AddRect(k.coverRect, Color(1, 1, 1, k.coverAlpha), k.cover);
        if (k.clipCover) list.PopClip();
        HiddenDraws hidden;
        hidden.Find(list, 64, 64);
        ASSERT_EQ(list.Commands().size(), 3u) << k.name;
        EXPECT_EQ(hidden.CommandHidden(list.Commands()[0]), k.hidden) << k.name;
        EXPECT_EQ(hidden.CommandHidden(list.Commands()[1]), k.hidden) << k.name;
        EXPECT_FALSE(hidden.CommandHidden(list.Commands()[2])) << k.name;
        EXPECT_FALSE(hidden.ClearHidden()) << k.name;
    }
}

TEST(HiddenDraws, SkippingTheCoveredLayersDrawsTheSamePicture) {
    std::string err;
    auto backend = SdlRenderBackend::Offscreen(64, 48, &err);
    ASSERT_TRUE(backend) << err;
    auto backdrop = Picture(16, 12, 255);
    auto sprite = Picture(6, 6, 0);
    auto frame = [&](bool withHidden) {
        DrawList list;
        if (withHidden) {
            list.AddRect({5, 5, 20, 20}, Color::White(), sprite.get());
            list.AddRect({0, 0, 64, 48}, Color(0.6f, 0.6f, 0.6f, 1), backdrop.get());  // a dimmed copy
        }
        // One command: a backdrop over the screen (edges off the pixel grid), then a
        // quad of the same picture, then a translucent sprite and a turned one.
        list.AddRect({-0.3f, 0.2f, 64.5f, 48.1f}, Color::White(), backdrop.get());
        list.AddRect({30, 10, 20, 20}, Color::White(), backdrop.get());
        list.AddRect({8, 8, 30, 30}, Color(1, 1, 1, 0.5f), sprite.get());
        const Vec2 p[4] = {{40, 20}, {56, 30}, {46, 46}, {30, 36}};
        const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        list.AddQuad(sprite.get(), p, uv, Color::White());
        return list;
    };
    DrawList full = frame(true);
    backend->Draw(full, Color(1, 0, 1, 1));
    HiddenDraws hidden;
    hidden.Find(full, 64, 48);
    EXPECT_TRUE(hidden.ClearHidden());
    EXPECT_EQ(hidden.HiddenCount(), 2u);
    EXPECT_TRUE(hidden.SomeHidden(full.Commands()[1]));  // the dimmed copy shares the backdrop's command
    std::vector<uint8_t> withHidden(size_t(backend->Surface()->pitch * 48));
    std::memcpy(withHidden.data(), backend->Surface()->pixels, withHidden.size());
    // Without the hidden layers (and a clear of another colour): the very same pixels.
    DrawList bare = frame(false);
    backend->Draw(bare, Color(0, 1, 0, 1));
    EXPECT_EQ(std::memcmp(withHidden.data(), backend->Surface()->pixels, withHidden.size()), 0);
}

TEST(HiddenDraws, PartlyCoveredCopiesDrawOnlyTheRestAndTheSamePicture) {
    // A backdrop rasterised a little taller than its document: its last row translucent,
    // so the dimmed copy under it shows there and only there.
    std::vector<uint8_t> px(40 * 30 * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = uint8_t(i);
        px[i + 1] = uint8_t(i / 5);
        px[i + 2] = 200;
        px[i + 3] = i >= 40 * 29 * 4 ? 120 : 255;
    }
    auto backdrop = Texture::FromRgba(40, 30, px.data(), "backdrop");
    auto sprite = Picture(6, 6, 0);
    DrawList list;
    list.AddRect({0, 0, 200, 160}, Color(0.6f, 0.6f, 0.6f, 1), backdrop.get());
    list.AddRect({0.02f, 0.03f, 199.96f, 159.94f}, Color::White(), backdrop.get());
    list.AddRect({20, 20, 90, 60}, Color(1, 1, 1, 0.5f), sprite.get());
    HiddenDraws hidden;
    hidden.Find(list, 200, 160);
    const ClipRect* cover = hidden.QuadCover(list.Commands()[0], 0);
    ASSERT_NE(cover, nullptr);
    // Rows of the picture 0-27 (the 29th, next to the translucent one, smooths with it): 28 / 30 of 160 pixels.
    EXPECT_EQ(*cover, (ClipRect{0, 0, 200, 149}));
    EXPECT_FALSE(hidden.ClearHidden());

    std::string err;
    auto backend = SdlRenderBackend::Offscreen(200, 160, &err);
    ASSERT_TRUE(backend) << err;
    backend->SetSkipHidden(false);
    // Twice: a quad settled at its size is drawn from its sized copy from the second frame on.
    backend->Draw(list, Color(1, 0, 1, 1));
    backend->Draw(list, Color(1, 0, 1, 1));
    std::vector<uint8_t> everything(size_t(backend->Surface()->pitch * 160));
    std::memcpy(everything.data(), backend->Surface()->pixels, everything.size());
    backend->SetSkipHidden(true);
    backend->Draw(list, Color(1, 0, 1, 1));
    EXPECT_EQ(std::memcmp(everything.data(), backend->Surface()->pixels, everything.size()), 0);
}
