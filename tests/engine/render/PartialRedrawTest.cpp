// A back-end that redraws only what changed gives, frame after frame, the pixels of
// one that redraws everything: off-screen, and on a window's surface.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Font.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Texture.h"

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

// Pixels that differ between two targets, as "x,y" of the first and a count.
std::string Differences(SDL_Renderer* a, SDL_Renderer* b) {
    std::vector<uint32_t> pa(size_t(kW * kH)), pb(size_t(kW * kH));
    SDL_RenderReadPixels(a, nullptr, SDL_PIXELFORMAT_RGBA32, pa.data(), kW * 4);
    SDL_RenderReadPixels(b, nullptr, SDL_PIXELFORMAT_RGBA32, pb.data(), kW * 4);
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

// Draws the scene's frames into both; returns the share of frames drawn only in part.
double Compare(SdlRenderBackend& partial, SdlRenderBackend& full, ChangingScreen& scene) {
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
        EXPECT_EQ(Differences(partial.Native(), full.Native()), "");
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

}  // namespace partialredraw
