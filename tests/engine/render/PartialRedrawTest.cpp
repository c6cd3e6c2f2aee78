// A back-end that redraws only what changed gives, frame after frame, the pixels of
// one that redraws everything: off-screen, and on a window's surface.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Font.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Texture.h"
#include "engine/render/XWindowPixels.h"
#include "engine/render/internal/GlRendererString.h"

using namespace engine;

namespace partialredraw {

constexpr int kW = 240, kH = 320;

// Every texel different, so a sample taken one texel off shows.
std::shared_ptr<Texture> Noise(int w, int h, uint32_t seed, bool holes = false) {
    std::vector<uint8_t> px(size_t(w * h * 4));
    uint32_t s = seed;
    for (size_t i = 0; i < px.size(); ++i) {
        s = s * 1664525u + 1013904223u;
        px[i] = uint8_t(s >> 24);
        if (i % 4 == 3) px[i] = holes && (s >> 20) % 3 == 0 ? 0 : uint8_t(128 + (s >> 25));
    }
    return Texture::FromRgba(w, h, px.data(), "noise" + std::to_string(seed));
}

struct ChangingScreen {
    std::shared_ptr<Texture> backdrop = Noise(kW, kH, 1);     // a texel a pixel
    std::shared_ptr<Texture> wide = Noise(97, 131, 2);        // scaled over the whole target
    std::shared_ptr<Texture> cloud = Noise(37, 23, 3, true);  // scaled, with holes
    std::shared_ptr<Texture> icon = Noise(16, 16, 4);
    std::shared_ptr<Texture> video = Noise(20, 20, 5);
    std::shared_ptr<Font> font = Font::Load(SNOUT_SOURCE_DIR "/assets/Fonts/DejaVuSans.ttf");
    bool scaledBackdrop = false;

    // Frame `i` of a screen where things move, appear, vanish, change colour, turn,
    // scroll under a clip, and where some frames change nothing at all.
    void Build(DrawList& l, int i) {
        l.Clear();
        const int f = i == 8 ? 7 : i;  // frame 8 repeats frame 7
        if (scaledBackdrop)
            l.AddRect({0, 0, float(kW), float(kH)}, Color::White(), wide.get());
        else
            l.AddRect({0, 0, float(kW), float(kH)}, Color::White(), backdrop.get());
        // Clouds drifting a fraction of a pixel a frame.
        l.AddRect({10 + float(f) * 0.37f, 20, 60, 35}, Color{1, 1, 1, 0.8f}, cloud.get());
        l.AddRect({150 - float(f) * 0.6f, 40 + float(f) * 0.21f, 50, 30}, Color::White(), cloud.get());
        // An icon that comes and goes, and one that changes colour.
        if (f >= 3 && f < 6) l.AddRect({100, 90, 16, 16}, Color::White(), icon.get());
        l.AddRect({130, 90, 24, 24}, Color{1, 0.5f + 0.05f * float(f % 4), 1, 1}, icon.get());
        // A turning quad (the triangle filler).
        const float a = float(f) * 0.3f, cx = 60, cy = 140, r = 22;
        Vec2 corners[4], uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int k = 0; k < 4; ++k) {
            const float t = a + float(k) * 1.5707963f;
            corners[k] = {cx + r * std::cos(t), cy + r * std::sin(t)};
        }
        l.AddQuad(icon.get(), corners, uv, Color::White());
        // A picture whose pixels change (a video frame).
        l.AddRect({180, 130, 40, 40}, Color::White(), video.get());
        // Scrolling content under a clip.
        l.PushClip({20, 180, 200, 70});
        for (int k = 0; k < 6; ++k)
            l.AddRect({30 + float(k % 3) * 60, 170 + float(k / 3) * 40 - float(f) * 3.3f, 50, 30},
                      Color{0.3f * float(k % 3), 0.8f, 1, 1}, k % 2 ? icon.get() : nullptr);
        l.PopClip();
        // A run of triangles that is no quad (a line's strip), its end moving.
        DrawList::Span s = l.AddTriangles(nullptr, 5, 9);
        const Vec2 p[5] = {{20, 270}, {80, 262}, {80, 280}, {140, 268}, {150 + float(f) * 2.5f, 290}};
        for (int k = 0; k < 5; ++k) {
            s.vertices[k] = DrawVertex{};
            s.vertices[k].x = p[k].x;
            s.vertices[k].y = p[k].y;
            SetVertexColor(s.vertices[k], Color{1, 0.2f * float(k), 0.1f, 0.9f});
        }
        const int tri[9] = {0, 1, 2, 1, 3, 2, 2, 3, 4};
        for (int k = 0; k < 9; ++k) s.indices[k] = s.base + tri[k];
        // One command of scaled tiles (a panel's slices) crossing the line's moving end:
        // only some of its quads lie in the rectangles redrawn.
        DrawList::Span tiles = l.AddTriangles(icon.get(), 7 * 4, 7 * 6);
        for (int q = 0; q < 7; ++q) {
            const float x0 = 12 + float(q) * 31.5f, y0 = 276, x1 = x0 + 29.25f, y1 = 294;
            const float xs[4] = {x0, x1, x1, x0}, ys[4] = {y0, y0, y1, y1}, us[4] = {0, 1, 1, 0}, vs[4] = {0, 0, 1, 1};
            for (int k = 0; k < 4; ++k) {
                DrawVertex& d = tiles.vertices[q * 4 + k];
                d = DrawVertex{};
                d.x = xs[k], d.y = ys[k], d.u = us[k], d.v = vs[k];
                SetVertexColor(d, Color{1, 1, 1, 0.9f});
            }
            const int quad[6] = {0, 1, 2, 0, 2, 3};
            for (int k = 0; k < 6; ++k) tiles.indices[q * 6 + k] = tiles.base + q * 4 + quad[k];
        }
        // Two panels' nine slices in one command, one pulsing between three sizes: each
        // drawn as one copy of its slices once a size comes back.
        {
            DrawList::Span panels = l.AddTriangles(wide.get(), 18 * 4, 18 * 6);
            for (int n = 0; n < 2; ++n) {
                const float w = n ? 80 : 70 + 3 * float(f % 3), h = n ? 60 : 66 + 2 * float(f % 3);
                const float x = n ? 40 : 150, y = n ? 226 : 196, e = 12;
                const float xs[4] = {x, x + e, x + w - e, x + w}, ys[4] = {y, y + e, y + h - e, y + h};
                const float us[4] = {0, 0.1f, 0.9f, 1}, vs[4] = {0, 0.1f, 0.9f, 1};
                for (int q = n * 9; q < n * 9 + 9; ++q) {
                    const int col = q % 3, row = q / 3 % 3;
                    const int cs[4][2] = {{col, row}, {col + 1, row}, {col + 1, row + 1}, {col, row + 1}};
                    for (int k = 0; k < 4; ++k) {
                        DrawVertex& d = panels.vertices[q * 4 + k];
                        d = DrawVertex{};
                        d.x = xs[cs[k][0]], d.y = ys[cs[k][1]], d.u = us[cs[k][0]], d.v = vs[cs[k][1]];
                        SetVertexColor(d, Color{1, 0.9f, 0.8f, 0.95f});
                    }
                    const int quad[6] = {0, 1, 2, 0, 2, 3};
                    for (int k = 0; k < 6; ++k) panels.indices[q * 6 + k] = panels.base + q * 4 + quad[k];
                }
            }
        }
        // Text that changes every other frame.
        if (font) {
            TextStyle style = DefaultTextStyle();
            style.pixelSize = 18;
            const std::string text = "Score " + std::to_string(100 + f / 2 * 7);
            DrawText(l, *font, LayoutText(*font, text, style, 0), style, {140, 290, 100, 24});
        }
        // A popup opening over part of the screen, then closing.
        if (f >= 9 && f < 11) {
            l.AddRect({0, 0, float(kW), float(kH)}, Color{0, 0, 0, 0.4f});
            l.AddRect({40, 60, 160, 120}, Color::White(), cloud.get());
        }
    }
    void Step(int i) {
        if (i == 5) video->UpdateRgba(Noise(20, 20, 99)->Rgba().data());
    }
};

// A screen under opaque layers: an opaque backdrop scaled over the whole target, a dimmer
// (a picture of one colour) over it, an opaque panel over most of that, and things
// moving under the panel's edges and on it, so that a changed rectangle is partly or
// wholly behind the panel.
struct CoveredScreen {
    std::shared_ptr<Texture> backdrop = Noise(97, 131, 11);
    std::shared_ptr<Texture> plain = Noise(kW, kH, 15);  // a texel a pixel
    std::shared_ptr<Texture> panel = Noise(64, 64, 12);
    std::shared_ptr<Texture> white;
    std::shared_ptr<Texture> cloud = Noise(37, 23, 13, true);
    std::shared_ptr<Texture> icon = Noise(16, 16, 14);
    CoveredScreen() {
        for (auto* t : {&backdrop, &plain, &panel}) {
            std::vector<uint8_t> px = (*t)->Rgba();
            for (size_t k = 3; k < px.size(); k += 4) px[k] = 255;
            *t = Texture::FromRgba((*t)->Width(), (*t)->Height(), px.data(), (*t)->Name() + "-opaque");
        }
        const std::vector<uint8_t> px(8 * 8 * 4, 255);
        white = Texture::FromRgba(8, 8, px.data(), "white");
    }
    bool scaledBackdrop = true;
    void Build(DrawList& l, int i) {
        l.Clear();
        const int f = i == 8 ? 7 : i;  // frame 8 repeats frame 7
        l.AddRect({0, 0, float(kW), float(kH)}, Color::White(), scaledBackdrop ? backdrop.get() : plain.get());
        // Clouds drifting across the panel's top edge and from under its left edge.
        l.AddRect({60 + float(f) * 3.37f, 30 + float(f) * 0.7f, 60, 35}, Color{1, 1, 1, 0.8f}, cloud.get());
        l.AddRect({float(f) * 4.1f - 20, 150, 70, 40}, Color::White(), cloud.get());
        l.AddRect({0, 0, float(kW), float(kH)}, Color{0, 0, 0, 0.4f}, white.get());
        l.AddRect({30, 50, 180, 200}, Color::White(), panel.get());
        // On the panel: an icon moving, a plain fill changing colour.
        l.AddRect({50 + float(f) * 5, 100, 24, 24}, Color::White(), icon.get());
        l.AddRect({120, 200, 40, 20}, Color{0.2f + 0.05f * float(f % 5), 0.6f, 0.3f, 1});
        // Below the panel, a bar growing.
        l.AddRect({20, 280, 20 + float(f) * 9, 12}, Color{1, 0.8f, 0.1f, 1}, white.get());
    }
    void Step(int) {}
};

// The target's pixels, as RGBA bytes.
std::vector<uint32_t> ReadPixels(SDL_Renderer* r) {
    std::vector<uint32_t> px(size_t(kW * kH));
    SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), kW * 4);
    return px;
}

// Pixels that differ between two pictures, as "x,y" of the first and a count.
std::string Differences(const std::vector<uint32_t>& pa, const std::vector<uint32_t>& pb) {
    int count = 0, first = -1;
    for (size_t k = 0; k < pa.size(); ++k)
        if (pa[k] != pb[k]) {
            if (first < 0) first = int(k);
            ++count;
        }
    if (count == 0) return "";
    return std::to_string(count) + " pixels, the first at " + std::to_string(first % kW) + "," +
           std::to_string(first / kW);
}

std::string Differences(SDL_Renderer* a, SDL_Renderer* b) { return Differences(ReadPixels(a), ReadPixels(b)); }

// Draws the scene's frames into both; returns the share of frames drawn only in part.
// `shown`, when set, is asked after each frame what the partial one's window shows.
template <class Scene>
double Compare(SdlRenderBackend& partial, SdlRenderBackend& full, Scene& scene,
               const std::function<std::vector<uint32_t>()>& shown = {}) {
    DrawList list;
    int partialFrames = 0, nothing = 0;
    constexpr int kFrames = 14;
    for (int i = 0; i < kFrames; ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        scene.Step(i);
        scene.Build(list, i);
        partial.Draw(list, Color{0.1f, 0.2f, 0.3f, 1});
        full.Invalidate();  // a tracking reference draws every frame whole
        full.Draw(list, Color{0.1f, 0.2f, 0.3f, 1});
        const auto& damage = partial.Damage();
        if (damage.empty()) ++nothing;
        if (!damage.empty() && !(damage.size() == 1 && damage[0] == ClipRect{0, 0, kW, kH})) ++partialFrames;
        const std::vector<uint32_t> reference = ReadPixels(full.Native());
        EXPECT_EQ(Differences(ReadPixels(partial.Native()), reference), "");
        if (shown) {
            EXPECT_EQ(Differences(shown(), reference), "") << "on screen";
        }
    }
    EXPECT_EQ(nothing, 1) << "frame 8 repeats frame 7";
    return double(partialFrames) / double(kFrames);
}

TEST(PartialRedraw, OffscreenGivesTheFullRedrawsPixels) {
    for (bool scaled : {false, true}) {
        SCOPED_TRACE(scaled ? "scaled backdrop" : "backdrop a texel a pixel");
        std::string error;
        auto partial = SdlRenderBackend::Offscreen(kW, kH, &error);
        auto full = SdlRenderBackend::Offscreen(kW, kH, &error);
        ASSERT_TRUE(partial && full) << error;
        partial->SetDamageTracking(true);
        ASSERT_FALSE(full->DamageTracking());
        ChangingScreen scene;
        ASSERT_TRUE(scene.font);
        scene.scaledBackdrop = scaled;
        const double share = Compare(*partial, *full, scene);
        // Most frames redraw only a part: over a backdrop a texel a pixel at once, over a
        // scaled one once its copy at the drawn size is made (a clip cuts that exactly;
        // until then a change redraws the whole target).
        EXPECT_GT(share, 0.5);
    }
}

// What opaque layers hide is left out, the clear under an opaque backdrop too, and a
// large quad partly behind the panel is drawn only around it: the pixels of drawing
// every layer whole.
TEST(PartialRedraw, WhatOpaqueLayersHideIsLeftOutWithTheSamePixels) {
    std::string error;
    auto partial = SdlRenderBackend::Offscreen(kW, kH, &error);
    auto full = SdlRenderBackend::Offscreen(kW, kH, &error);
    ASSERT_TRUE(partial && full) << error;
    partial->SetDamageTracking(true);
    full->SetSkipHidden(false);
    CoveredScreen scene;
    // Scaled, SDL's software renderer samples a picture cut by a clip differently until
    // it draws it from a copy at the drawn size; the accelerated window below scales it.
    scene.scaledBackdrop = false;
    EXPECT_GT(Compare(*partial, *full, scene), 0.5);
}

// A quad drifting by less than a pixel lands on the same pixels: nothing is redrawn until
// an edge crosses a pixel centre, and then the pixels are those of a full redraw.
TEST(PartialRedraw, ADriftWithinAPixelRedrawsNothing) {
    std::string error;
    auto partial = SdlRenderBackend::Offscreen(kW, kH, &error);
    auto full = SdlRenderBackend::Offscreen(kW, kH, &error);
    ASSERT_TRUE(partial && full) << error;
    partial->SetDamageTracking(true);
    ChangingScreen scene;
    struct Step {
        float x;
        bool redrawn;
    };
    // Edges at 10.1 + k and 70.1 + k: the pixels from 10 on until the left edge passes 10.5.
    const Step steps[] = {{10.1f, true}, {10.3f, false}, {10.45f, false}, {10.6f, true}, {10.9f, false}, {11.7f, true}};
    DrawList list;
    for (const Step& s : steps) {
        SCOPED_TRACE("x " + std::to_string(s.x));
        list.Clear();
        list.AddRect({0, 0, float(kW), float(kH)}, Color::White(), scene.backdrop.get());
        list.AddRect({s.x, 20.25f, 60, 35}, Color{1, 1, 1, 0.8f}, scene.cloud.get());
        partial->Draw(list, Color::Black());
        full->Draw(list, Color::Black());
        EXPECT_EQ(!partial->Damage().empty(), s.redrawn);
        EXPECT_EQ(Differences(partial->Native(), full->Native()), "");
    }
}

// A window's software surface keeps its pixels between frames and shows only what
// changed; the accelerated renderer keeps the frame in a texture of its own (where
// there is a display: the dummy driver has only the software one). The reference draws
// every frame whole the same way: in a render target OpenGL breaks the tie of an edge
// through pixel centres the other way up from the window's own buffer. A window
// exposed or restored is drawn whole.
TEST(PartialRedraw, WindowGivesTheFullRedrawsPixels) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
    for (RendererMode mode : {RendererMode::Software, RendererMode::Accelerated}) {
        SDL_Window* wa = SDL_CreateWindow("partial", 0, 0, kW, kH, SDL_WINDOW_HIDDEN);
        SDL_Window* wb = SDL_CreateWindow("full", 0, 0, kW, kH, SDL_WINDOW_HIDDEN);
        ASSERT_TRUE(wa && wb) << SDL_GetError();
        {
            std::string error;
            auto partial = SdlRenderBackend::ForWindow(wa, false, &error, mode);
            auto full = SdlRenderBackend::ForWindow(wb, false, &error, mode);
            ASSERT_TRUE(partial && full) << error;
            SCOPED_TRACE(partial->Choice());
            RecordProperty(mode == RendererMode::Software ? "software" : "accelerated", partial->Choice());
            ASSERT_TRUE(partial->DamageTracking() && full->DamageTracking());
            ChangingScreen scene;
            EXPECT_GT(Compare(*partial, *full, scene), 0.5);
            // Invalidated (the window exposed): the next frame is drawn whole.
            DrawList list;
            scene.Build(list, 13);
            partial->Invalidate();
            partial->Draw(list, Color{0.1f, 0.2f, 0.3f, 1});
            ASSERT_EQ(partial->Damage().size(), 1u);
            EXPECT_EQ(partial->Damage()[0], (ClipRect{0, 0, kW, kH}));
            // A screenshot reads the whole current frame.
            const std::string shot = testing::TempDir() + "partial-redraw-window.png";
            EXPECT_TRUE(partial->SavePng(shot, &error)) << error;
            SDL_Surface* png = IMG_Load(shot.c_str());
            ASSERT_TRUE(png) << IMG_GetError();
            EXPECT_EQ(png->w, kW);
            SDL_FreeSurface(png);
            std::remove(shot.c_str());
        }
        SDL_DestroyWindow(wa);
        SDL_DestroyWindow(wb);
    }
}

// SDL's video on the X display, for the tests that read the window back from the X
// server; what is missing when there is none (DISPLAY unset, another driver forced).
std::string UseX11Video() {
    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    const char* display = SDL_getenv("DISPLAY");
    if (!display || !*display || (driver && std::strcmp(driver, "x11") != 0))
        return "needs an X display (DISPLAY set, SDL_VIDEODRIVER unset or x11)";
    // The off-screen tests before may have started the dummy driver.
    const char* now = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver() : nullptr;
    if (now && std::strcmp(now, "x11") != 0) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return SDL_GetError();
    return "";
}

// The accelerated window on X: where it shows only the changed rectangles of a back
// buffer it never swaps, the screen shows, frame after frame, what a full redraw
// draws (nothing stale, no trails); so does the render target it falls back to. The
// pictures are read from the X server itself.
TEST(PartialRedraw, AcceleratedWindowShowsWhatAFullRedrawDraws) {
    if (const std::string why = UseX11Video(); !why.empty()) GTEST_SKIP() << why;
    for (bool subBuffer : {true, false}) {
        SCOPED_TRACE(subBuffer ? "back buffer shown in part" : "render target");
        SDL_Window* wa = SDL_CreateWindow("partial", 0, 0, kW, kH, 0);
        SDL_Window* wb = SDL_CreateWindow("full", 0, 0, kW, kH, SDL_WINDOW_HIDDEN);
        ASSERT_TRUE(wa && wb) << SDL_GetError();
        {
            std::string error;
            auto partial = SdlRenderBackend::ForWindow(wa, false, &error, RendererMode::Accelerated);
            auto full = SdlRenderBackend::ForWindow(wb, false, &error, RendererMode::Accelerated);
            ASSERT_TRUE(partial && full) << error;
            if (!partial->SubBufferPresentName()) GTEST_SKIP() << "no partial present here: " << partial->Choice();
            partial->SetSubBufferPresent(subBuffer);
            full->SetSubBufferPresent(subBuffer);
            full->SetSkipHidden(false);
            EXPECT_EQ(partial->SubBufferPresentName() != nullptr, subBuffer);
            // Mapped and settled before the first frame.
            for (int i = 0; i < 10; ++i) {
                SDL_PumpEvents();
                SDL_Delay(10);
            }
            auto shown = [&] { return ReadXWindowPixels(wa, kW, kH); };
            {
                SCOPED_TRACE("changing screen");
                ChangingScreen scene;
                EXPECT_GT(Compare(*partial, *full, scene, shown), 0.5);
                // On a CPU rasteriser the panels came from joined copies of their slices.
                if (IsSoftwareRasteriser(GlRendererString(partial->Native()))) {
                    int joined = 0;
                    for (const Texture::Upload& u : scene.wide->Uploads())
                        for (const Texture::SizedCopy& s : u.sized) joined += s.layout && s.texture ? 1 : 0;
                    EXPECT_GE(joined, 2);
                }
            }
            {
                SCOPED_TRACE("opaque layers");
                CoveredScreen scene;
                EXPECT_GT(Compare(*partial, *full, scene, shown), 0.5);
            }
            {
                // Resized, larger and back: its back buffer is made again at the new size,
                // and what is shown is whole again (a copy larger than the old buffer was
                // an X error that ended the program).
                SCOPED_TRACE("resized");
                DrawList list;
                ChangingScreen scene;
                for (auto [w, h] : {std::pair{kW + 60, kH + 40}, std::pair{kW, kH}}) {
                    SDL_SetWindowSize(wa, w, h);
                    SDL_SetWindowSize(wb, w, h);
                    for (int i = 0; i < 10; ++i) {
                        SDL_PumpEvents();
                        SDL_Delay(10);
                    }
                    partial->Invalidate();
                    // The reference sees the same frames: a scaled picture is drawn from a
                    // copy at its size once it has settled, in both or in neither.
                    for (int i = 0; i < 3; ++i) {
                        scene.Build(list, i);
                        partial->Draw(list, Color{0.1f, 0.2f, 0.3f, 1});
                        full->Draw(list, Color{0.1f, 0.2f, 0.3f, 1});
                    }
                    EXPECT_EQ(partial->Width(), w);
                }
                EXPECT_GT(Compare(*partial, *full, scene, shown), 0.5);
            }
        }
        SDL_DestroyWindow(wa);
        SDL_DestroyWindow(wb);
    }
}

// A picture drawn a texel a pixel at whole pixels is sampled without filtering by the
// accelerated renderer: the very pixels the linear filter gives there. Half a pixel off,
// or a texel over two pixels, it is filtered as before (nearest would show there).
TEST(PartialRedraw, ATexelAPixelIsSampledNearestWithTheSamePixels) {
    if (const std::string why = UseX11Video(); !why.empty()) GTEST_SKIP() << why;
    SDL_Window* wa = SDL_CreateWindow("nearest", 0, 0, kW, kH, SDL_WINDOW_HIDDEN);
    SDL_Window* wb = SDL_CreateWindow("linear", 0, 0, kW, kH, SDL_WINDOW_HIDDEN);
    ASSERT_TRUE(wa && wb) << SDL_GetError();
    {
        std::string error;
        auto nearest = SdlRenderBackend::ForWindow(wa, false, &error, RendererMode::Accelerated);
        auto linear = SdlRenderBackend::ForWindow(wb, false, &error, RendererMode::Accelerated);
        ASSERT_TRUE(nearest && linear) << error;
        if (nearest->Choice().rfind("software", 0) == 0) GTEST_SKIP() << nearest->Choice();
        nearest->SetDamageTracking(false);
        linear->SetDamageTracking(false);
        linear->SetNearestWhenExact(false);
        auto noise = Noise(64, 48, 7, true);
        DrawList l;
        l.AddRect({0, 0, float(kW), float(kH)}, Color{0.2f, 0.3f, 0.4f, 1});
        l.AddRect({10, 10, 64, 48}, Color::White(), noise.get());                             // exact
        l.AddRect({90, 10, 64, 48}, Color{1, 0.5f, 1, 0.7f}, noise.get(), {1, 0, -1, 1});     // mirrored
        l.AddRect({10, 70, 32, 24}, Color::White(), noise.get(), {0.25f, 0.5f, 0.5f, 0.5f});  // a part
        l.AddRect({90.5f, 70, 64, 48}, Color::White(), noise.get());                          // half off
        l.AddRect({10, 130, 128, 96}, Color::White(), noise.get());                           // scaled
        nearest->Draw(l, Color{0, 0, 0, 1});
        linear->Draw(l, Color{0, 0, 0, 1});
        EXPECT_EQ(Differences(ReadPixels(nearest->Native()), ReadPixels(linear->Native())), "");
    }
    SDL_DestroyWindow(wa);
    SDL_DestroyWindow(wb);
}

}  // namespace partialredraw

namespace partialredraw {

// A panel's slices in one command are drawn from one copy of them all; each slice of it
// must be the very pixels of that slice's own copy (the same slices as commands of their
// own, each 64x64 or more, so each has one), placed where the slice lies.
TEST(PartialRedraw, AJoinedPanelHasItsSlicesOwnCopies) {
    if (const std::string why = UseX11Video(); !why.empty()) GTEST_SKIP() << why;
    SDL_Window* wa = SDL_CreateWindow("joined", 0, 0, kW, kH, SDL_WINDOW_HIDDEN);
    SDL_Window* wb = SDL_CreateWindow("apart", 0, 0, kW, kH, SDL_WINDOW_HIDDEN);
    ASSERT_TRUE(wa && wb) << SDL_GetError();
    {
        std::string error;
        auto joined = SdlRenderBackend::ForWindow(wa, false, &error, RendererMode::Accelerated);
        auto apart = SdlRenderBackend::ForWindow(wb, false, &error, RendererMode::Accelerated);
        ASSERT_TRUE(joined && apart) << error;
        if (!IsSoftwareRasteriser(GlRendererString(joined->Native())))
            GTEST_SKIP() << "copies are made only where OpenGL rasterises on the CPU";
        auto noise = Noise(40, 40, 21, true);
        // Four slices, mirrored one way and another, at sizes that are no multiple of
        // their parts, meeting at fractional positions.
        const float xs[3] = {30.25f, 101.5f, 171.75f}, ys[3] = {40.5f, 110.25f, 181.5f};
        const float us[3][2] = {{0, 0.5f}, {1, 0.5f}, {0.5f, 1}}, vs[3][2] = {{0, 0.5f}, {0.5f, 1}, {0, 0}};
        auto slice = [&](DrawList::Span& s, int q, int col, int row) {
            const float x0 = xs[col], x1 = xs[col + 1], y0 = ys[row], y1 = ys[row + 1];
            const float px[4] = {x0, x1, x1, x0}, py[4] = {y0, y0, y1, y1};
            const float u0 = us[col][0], u1 = us[col][1], v0 = vs[row][0], v1 = vs[row][1];
            const float pu[4] = {u0, u1, u1, u0}, pv[4] = {v0, v0, v1, v1};
            for (int k = 0; k < 4; ++k) {
                DrawVertex& d = s.vertices[q * 4 + k];
                d = DrawVertex{};
                d.x = px[k], d.y = py[k], d.u = pu[k], d.v = row == 1 ? pv[k] : pv[k] * 0.5f;
                SetVertexColor(d, Color{1, 0.8f, 0.9f, 0.9f});
            }
            const int quad[6] = {0, 1, 2, 0, 2, 3};
            for (int k = 0; k < 6; ++k) s.indices[q * 6 + k] = s.base + q * 4 + quad[k];
        };
        DrawList one, four;
        for (DrawList* l : {&one, &four}) l->AddRect({0, 0, float(kW), float(kH)}, Color{0.2f, 0.3f, 0.4f, 1});
        DrawList::Span all = one.AddTriangles(noise.get(), 4 * 4, 4 * 6);
        for (int q = 0; q < 4; ++q) {
            slice(all, q, q % 2, q / 2);
            DrawList::Span own = four.AddTriangles(noise.get(), 4, 6);
            slice(own, 0, q % 2, q / 2);
            // Something else between them, so that each slice is a command of its own.
            four.AddRect({float(q), 0, 1, 1}, Color{1, 1, 0, 1});
        }
        for (int q = 0; q < 4; ++q) one.AddRect({float(q), 0, 1, 1}, Color{1, 1, 0, 1});
        // Noted on the first frame, made on the second (drawn whole each time).
        for (int i = 0; i < 3; ++i) {
            joined->Invalidate();
            apart->Invalidate();
            joined->Draw(one, Color{0, 0, 0, 1});
            apart->Draw(four, Color{0, 0, 0, 1});
        }
        int joinedCopies = 0, ownCopies = 0;
        for (const Texture::Upload& u : noise->Uploads())
            for (const Texture::SizedCopy& s : u.sized) {
                if (u.owner == joined.get()) joinedCopies += s.texture && s.layout ? 1 : 0;
                if (u.owner == apart.get()) ownCopies += s.texture && !s.layout ? 1 : 0;
            }
        EXPECT_EQ(joinedCopies, 1);
        EXPECT_EQ(ownCopies, 4);
        EXPECT_EQ(Differences(ReadPixels(joined->Native()), ReadPixels(apart->Native())), "");
    }
    SDL_DestroyWindow(wa);
    SDL_DestroyWindow(wb);
}

}  // namespace partialredraw
