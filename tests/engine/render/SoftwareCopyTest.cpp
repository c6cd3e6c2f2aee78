// The software renderer draws upright quads as copies: the pixels must be those a
// rasteriser would cover (edges at pixel centres), mirrored, tinted and clipped as the
// geometry would be, and slices of a panel must meet without a seam.
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {
using Rgba = std::array<int, 4>;

class SoftwareCopy : public ::testing::Test {
protected:
    void SetUp() override {
        std::string err;
        backend_ = SdlRenderBackend::Offscreen(64, 48, &err);
        ASSERT_TRUE(backend_) << err;
    }
    Rgba At(int x, int y) const {
        SDL_Surface* s = backend_->Surface();
        const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    void Draw(const DrawList& list, Color clear = Color::Black()) { backend_->Draw(list, clear); }
    std::unique_ptr<SdlRenderBackend> backend_;
};

std::shared_ptr<Texture> Solid(int w, int h, Rgba c, std::string name = "solid") {
    std::vector<uint8_t> px(size_t(w * h * 4));
    for (size_t i = 0; i < px.size(); i += 4)
        for (int k = 0; k < 4; ++k) px[i + size_t(k)] = uint8_t(c[size_t(k)]);
    return Texture::FromRgba(w, h, px.data(), std::move(name));
}

// 8 x 8: four 4 x 4 blocks, red top-left, green top-right, blue bottom-left, white bottom-right.
const Rgba kBlocks[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
std::shared_ptr<Texture> Blocks() {
    std::vector<uint8_t> px(8 * 8 * 4);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            for (int k = 0; k < 4; ++k)
                px[size_t((y * 8 + x) * 4 + k)] = uint8_t(kBlocks[(y / 4) * 2 + x / 4][size_t(k)]);
    return Texture::FromRgba(8, 8, px.data(), "blocks");
}

// A quad as the interface draws it (canvas y up): corners bottom-left first, uv flipped to match.
void AddUpQuad(DrawList& list, const Texture* t, float x0, float y0, float x1, float y1, PixelRect uv, Color c) {
    const Vec2 p[4] = {{x0, y1}, {x0, y0}, {x1, y0}, {x1, y1}};
    const Vec2 q[4] = {{uv.x, uv.y + uv.h}, {uv.x, uv.y}, {uv.x + uv.w, uv.y}, {uv.x + uv.w, uv.y + uv.h}};
    list.AddQuad(t, p, q, c);
}

bool Near(const Rgba& a, const Rgba& b, int tol) {
    for (size_t k = 0; k < 4; ++k)
        if (std::abs(a[k] - b[k]) > tol) return false;
    return true;
}
}  // namespace

TEST_F(SoftwareCopy, NineSliceMeetsWithoutSeamsWhereverItsEdgesFall) {
    // Edges between pixel centres, on them and just past them; both corner orders.
    const float xs[4] = {3.3f, 7.61f, 20.5f, 27.49f};
    const float ys[4] = {2.5f, 6.02f, 30.98f, 41.7f};
    auto white = Solid(12, 12, {255, 255, 255, 255}, "panel");
    for (bool up : {false, true}) {
        DrawList list;
        for (int r = 0; r < 3; ++r)
            for (int col = 0; col < 3; ++col) {
                const PixelRect uv{float(col) / 3, float(r) / 3, 1.0f / 3, 1.0f / 3};
                if (up)
                    AddUpQuad(list, white.get(), xs[col], ys[r], xs[col + 1], ys[r + 1], uv, Color::White());
                else
                    list.AddRect({xs[col], ys[r], xs[col + 1] - xs[col], ys[r + 1] - ys[r]}, Color::White(),
                                 white.get(), uv);
            }
        Draw(list);
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) {
                const float cx = float(x) + 0.5f, cy = float(y) + 0.5f;
                const bool inside = cx >= xs[0] && cx < xs[3] && cy >= ys[0] && cy < ys[3];
                const Rgba want = inside ? Rgba{255, 255, 255, 255} : Rgba{0, 0, 0, 255};
                ASSERT_EQ(At(x, y), want) << "pixel " << x << "," << y << (up ? " (corners bottom first)" : "");
            }
    }
}

TEST_F(SoftwareCopy, MirroredTintedAndTranslucentQuadsShowThePictureAsGeometryWould) {
    auto blocks = Blocks();
    struct Case {
        const char* name;
        bool flipX, flipY;
        float size;  // drawn size: 8 is the picture's own, others scale
        Color tint;
    };
    const Case cases[] = {
        {"plain", false, false, 8, Color::White()},
        {"mirrored across", true, false, 8, Color::White()},
        {"mirrored down", false, true, 16, Color::White()},
        {"mirrored both, scaled", true, true, 20, Color::White()},
        {"tinted, scaled", false, false, 24, Color(0.5f, 1.0f, 0.25f, 1.0f)},
        {"half alpha", false, false, 16, Color(1, 1, 1, 0.5f)},
    };
    for (const Case& k : cases) {
        DrawList list;
        const PixelRect uv{k.flipX ? 1.0f : 0.0f, k.flipY ? 1.0f : 0.0f, k.flipX ? -1.0f : 1.0f,
                           k.flipY ? -1.0f : 1.0f};
        list.AddRect({10, 6, k.size, k.size}, k.tint, blocks.get(), uv);
        Draw(list);
        for (int block = 0; block < 4; ++block) {
            // The centre of each quarter of the drawn square.
            const int bx = block % 2, by = block / 2;
            const int x = 10 + int(k.size * (0.25f + 0.5f * float(bx))),
                      y = 6 + int(k.size * (0.25f + 0.5f * float(by)));
            const Rgba src = kBlocks[(k.flipY ? 1 - by : by) * 2 + (k.flipX ? 1 - bx : bx)];
            Rgba want;
            for (size_t c = 0; c < 3; ++c) {
                const float tint = c == 0 ? k.tint.r : c == 1 ? k.tint.g : k.tint.b;
                want[c] = int(std::lround(float(src[c]) * tint * k.tint.a));  // over black
            }
            want[3] = 255;
            EXPECT_TRUE(Near(At(x, y), want, 3)) << k.name << ", quarter " << block << ": got " << At(x, y)[0] << " "
                                                 << At(x, y)[1] << " " << At(x, y)[2];
        }
        // Nothing outside the square.
        EXPECT_EQ(At(9, 6), (Rgba{0, 0, 0, 255})) << k.name;
        EXPECT_EQ(At(10, 5), (Rgba{0, 0, 0, 255})) << k.name;
    }
}

TEST_F(SoftwareCopy, OneColourPicturesFillAndClipsHold) {
    auto grey = Solid(30, 30, {200, 100, 50, 255});
    auto blocks = Blocks();
    DrawList list;
    list.AddRect({0, 0, 64, 24}, Color(0.5f, 1, 1, 1), grey.get());  // a fill of (100, 100, 50)
    list.PushClip({20, 10, 10, 30});
    list.AddRect({4, 4, 40, 40}, Color::White(), blocks.get());  // scaled, clipped
    list.PopClip();
    Draw(list);
    EXPECT_TRUE(Near(At(2, 2), {100, 100, 50, 255}, 1));
    EXPECT_TRUE(Near(At(60, 20), {100, 100, 50, 255}, 1));
    EXPECT_EQ(At(19, 30), (Rgba{0, 0, 0, 255}));      // left of the clip
    EXPECT_EQ(At(30, 30), (Rgba{0, 0, 0, 255}));      // right of it
    EXPECT_EQ(At(25, 9), (Rgba{100, 100, 50, 255}));  // above it: the fill
    EXPECT_TRUE(Near(At(20, 12), kBlocks[0], 3));     // the picture's top-left quarter, scaled 5 times
    EXPECT_TRUE(Near(At(29, 39), kBlocks[3], 3));
    EXPECT_EQ(At(25, 40), (Rgba{0, 0, 0, 255}));  // below the clip
}

TEST_F(SoftwareCopy, TranslucentFillsBlendInsideTheirClip) {
    auto white = Solid(16, 16, {255, 255, 255, 255});
    DrawList list;
    list.AddRect({0, 0, 64, 48}, Color(0.2f, 0.4f, 0.8f, 1), nullptr);
    list.PushClip({10, 10, 23, 20});  // rows of 23: blended four pixels at a time, and three alone
    list.AddRect({0, 0, 64, 48}, Color(0, 0, 0, 0.75f), white.get());  // a dimmer
    list.PopClip();
    Draw(list);
    // 0.2 * 255 = 51 under a quarter left: 13, and so on; the target's alpha stays full.
    EXPECT_TRUE(Near(At(15, 15), {13, 26, 51, 255}, 1));
    EXPECT_TRUE(Near(At(32, 29), {13, 26, 51, 255}, 1));
    EXPECT_TRUE(Near(At(9, 15), {51, 102, 204, 255}, 1));
    EXPECT_TRUE(Near(At(33, 15), {51, 102, 204, 255}, 1));
    EXPECT_TRUE(Near(At(15, 30), {51, 102, 204, 255}, 1));
}

TEST_F(SoftwareCopy, TurnedQuadsStayGeometryAndSliversCoverOnlyCentres) {
    auto white = Solid(4, 4, {255, 255, 255, 255});
    DrawList list;
    // A diamond: its bounding box's corners stay clear.
    const Vec2 p[4] = {{20, 4}, {36, 20}, {20, 36}, {4, 20}};
    const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    list.AddQuad(white.get(), p, uv, Color::White());
    // Between two centres: nothing; over one: one column.
    list.AddRect({40.6f, 4, 0.8f, 10}, Color::White(), white.get());
    list.AddRect({50.2f, 4, 0.6f, 10}, Color::White(), white.get());
    Draw(list);
    EXPECT_EQ(At(20, 20), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(At(6, 6), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(At(34, 34), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(At(40, 8), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(At(41, 8), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(At(50, 8), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(At(49, 8), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(At(51, 8), (Rgba{0, 0, 0, 255}));
}

TEST_F(SoftwareCopy, SizedCopiesStayBoundedAndGoWhenNotDrawn) {
    auto blocks = Blocks();
    auto sizedOf = [&] {
        for (const auto& u : blocks->Uploads())
            if (u.owner == backend_.get()) return u.sized.size();
        return size_t(0);
    };
    auto copiesOf = [&] {
        size_t made = 0;
        for (const auto& u : blocks->Uploads())
            if (u.owner == backend_.get())
                for (const auto& c : u.sized) made += c.texture ? 1 : 0;
        return made;
    };
    // A tween: a new size every frame (quads large enough to take copies), each size
    // only noted.
    for (int i = 0; i < 80; ++i) {
        DrawList list;
        list.AddRect({2, 2, 64.0f + float(i), 70.0f + float(i) / 2}, Color::White(), blocks.get());
        Draw(list);
    }
    EXPECT_LE(sizedOf(), 64u);
    EXPECT_GT(sizedOf(), 0u);
    EXPECT_EQ(copiesOf(), 0u);
    // A pulse: three sizes coming back; each takes a copy the second time round.
    for (int i = 0; i < 6; ++i) {
        DrawList list;
        list.AddRect({2, 2, 40.0f + float(i % 3) * 3, 40}, Color::White(), blocks.get());
        Draw(list);
        EXPECT_EQ(copiesOf(), i < 3 ? 0u : size_t(i - 2));
    }
    // Drawn again at a size it kept, the same pixels.
    DrawList last;
    last.AddRect({2, 2, 80, 70.5f}, Color::White(), blocks.get());
    Draw(last);
    SDL_Surface* first = SDL_DuplicateSurface(backend_->Surface());
    Draw(last);
    EXPECT_EQ(std::memcmp(first->pixels, backend_->Surface()->pixels, size_t(first->pitch * first->h)), 0);
    SDL_FreeSurface(first);
    // Not drawn for a while: the copies go with the upload.
    DrawList nothing;
    for (int i = 0; i < 800; ++i) Draw(nothing);
    EXPECT_EQ(sizedOf(), 0u);
}

// A still quad keeps its copy at its drawn size while only something beside it changes,
// though no changed rectangle redraws it: not pushed out by a tween noting a new size
// every frame, nor dropped as unused. So a later change touching it redraws only what
// changed instead of the whole quad (SDL's own scaling would sample a clipped part
// differently).
TEST(SoftwareCopyTracked, AStillQuadKeepsItsCopyBesideATween) {
    std::string err;
    auto backend = SdlRenderBackend::Offscreen(200, 120, &err);
    ASSERT_TRUE(backend) << err;
    backend->SetDamageTracking(true);
    auto blocks = Blocks(), other = Blocks();
    auto frame = [&](float tween, bool dot) {
        DrawList list;
        list.AddRect({120, 10, 70, 90}, Color::White(), blocks.get());
        // The same picture as the still quad (one panel texture for many cards), in a
        // command of its own.
        list.AddRect({80, 2, 4, 4}, Color::White(), other.get());
        list.AddRect({2, 2, 60, tween}, Color::White(), blocks.get());
        if (dot) list.AddRect({150, 50, 3, 3}, Color{1, 0, 1, 1});
        backend->Draw(list, Color::Black());
    };
    // Two whole frames: the still quad's copy is made.
    for (int i = 0; i < 2; ++i) {
        backend->Invalidate();
        frame(20, false);
    }
    for (int i = 0; i < 100; ++i) frame(21.0f + float(i) * 0.9f, false);
    bool held = false;
    for (const auto& u : blocks->Uploads())
        if (u.owner == backend.get())
            for (const auto& s : u.sized) held = held || (s.width == 70 && s.height == 90 && s.texture);
    EXPECT_TRUE(held);
    frame(111, true);
    ASSERT_FALSE(backend->Damage().empty());
    for (const ClipRect& r : backend->Damage())
        EXPECT_FALSE(r.Contains({120, 10, 70, 90})) << "widened over the still quad";
}
