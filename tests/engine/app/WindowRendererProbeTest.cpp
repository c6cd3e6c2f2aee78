// Auto on a first launch: the window draws at once with the software renderer while a
// child asks OpenGL; the answer is remembered (never a guess) and a real GPU switches the
// live window's renderer without losing the picture. Stand-in children play the probe.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <thread>

#include "WindowRendererFixture.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/EventLog.h"
#include "engine/render/DrawList.h"
#include "engine/render/Font.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// The cache file's answer line, or "" when there is no file.
std::string Remembered(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string key, answer;
    std::getline(in, key);
    std::getline(in, answer);
    return answer;
}

class WindowRendererProbeTest : public WindowRendererFixture {
protected:
    void SetUp() override {
        WindowRendererFixture::SetUp();
        // In a folder of its own: the window makes it when it remembers an answer.
        settings.rendererCache = dir / "cache" / "renderer.txt";
    }
    std::unique_ptr<Window> OpenWith(std::vector<std::string> probe) {
        settings.rendererProbe = std::move(probe);
        return Open();
    }
    // Runs frames' event pumps until the answer is in.
    static void AwaitAnswer(Window& w) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (w.RendererProbePending() && std::chrono::steady_clock::now() < giveUp) {
            w.PollEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_FALSE(w.RendererProbePending());
    }
};

// The test run's video driver has no OpenGL; a real display's has.
bool OnDummyVideo() {
    const char* d = SDL_GetCurrentVideoDriver();
    if (!d) d = SDL_getenv("SDL_VIDEODRIVER");
    return d && SDL_strcmp(d, "dummy") == 0;
}

std::vector<std::string> StandIn(const std::string& script) { return {"/bin/sh", "-c", script}; }

TEST_F(WindowRendererProbeTest, TheAnswerDecidesAndOnlyAnAnswerIsRemembered) {
    struct Case {
        const char* what;
        std::string script;
        const char* remembered;  // the cache's answer afterwards; "" for none
        const char* choice;      // the window's choice afterwards ("" when it depends on the driver)
    };
    const Case cases[] = {
        {"llvmpipe", "echo 'gl-renderer: llvmpipe (LLVM 15.0.6, 256 bits)'", "software",
         "software: OpenGL is llvmpipe (LLVM 15.0.6, 256 bits)"},
        {"a GPU", "echo 'gl-renderer: NVIDIA GeForce GTX 1080/PCIe/SSE2'", "accelerated", ""},
        {"empty", "echo 'gl-renderer: '", "", "software: could not ask OpenGL"},
        {"garbage", "printf '\\177ELF\\001\\002'", "", "software: could not ask OpenGL"},
        {"a crash", "kill -SEGV $$", "", "software: could not ask OpenGL"},
        {"no renderer", "echo 'error: no accelerated renderer: none'; exit 1", "", "software: could not ask OpenGL"},
        {"a hang", "exec sleep 30", "", "software: could not ask OpenGL"},
    };
    const bool dummy = OnDummyVideo();
    for (const Case& c : cases) {
        std::filesystem::remove_all(dir);
        // Only the hang waits out its time; the others answer well within theirs.
        settings.rendererProbeTimeout =
            std::chrono::milliseconds(c.script.find("sleep") != std::string::npos ? 300 : 20000);
        auto w = OpenWith(StandIn(c.script));
        ASSERT_TRUE(w);
        // Drawing starts at once, on the renderer that loads no OpenGL.
        EXPECT_EQ(RendererName(*w), "software") << c.what;
        EXPECT_TRUE(w->RendererProbePending()) << c.what;
        AwaitAnswer(*w);
        // Where this process can make OpenGL's renderer (a real display), switching to
        // it reads the string again and that answer is the one kept.
        if (dummy || std::string(c.remembered) != "accelerated") {
            EXPECT_EQ(Remembered(settings.rendererCache), c.remembered) << c.what;
        }
        if (*c.choice) {
            EXPECT_EQ(w->Backend().Choice(), c.choice) << c.what;
        }
    }
}

TEST_F(WindowRendererProbeTest, AGpuAnswerSwitchesTheRendererAndTheNextLaunchRemembers) {
    auto w = OpenWith(StandIn("echo 'gl-renderer: AMD Radeon RX 580 Series (polaris10)'"));
    ASSERT_TRUE(w);
    const std::string before = w->Backend().Choice();
    AwaitAnswer(*w);
    // A new renderer was made: accelerated where the driver has one, else SDL's
    // fall-back (the dummy driver of the test run has none).
    EXPECT_NE(w->Backend().Choice(), before);
    if (!OnDummyVideo()) GTEST_SKIP() << "the display's own OpenGL answers";
    EXPECT_EQ(w->Backend().Choice(), "software: no accelerated renderer");
    w.reset();
    // The next launch asks nobody: its probe would fail, and nothing runs it.
    w = OpenWith(StandIn("exit 1"));
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->RendererProbePending());
    EXPECT_EQ(Remembered(settings.rendererCache), "accelerated");
}

TEST_F(WindowRendererProbeTest, ForcedModesAndAUsersDriverStartNoProbe) {
    settings.renderer = RendererMode::Software;
    auto w = OpenWith(StandIn("echo 'gl-renderer: NVIDIA'"));
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->RendererProbePending());
    EXPECT_EQ(w->Backend().Choice(), "software: asked for");
    w.reset();
    settings.renderer.reset();
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    w = OpenWith(StandIn("echo 'gl-renderer: NVIDIA'"));
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->RendererProbePending());
    EXPECT_FALSE(std::filesystem::exists(settings.rendererCache));
}

// The start-up screen switches the debug log off; the renderer's lines still reach the
// event log, and standard error stays as quiet as the log's console switch says.
TEST_F(WindowRendererProbeTest, RendererLinesPassTheDebugSwitchButKeepTheConsoleQuiet) {
    Engine engine;
    std::vector<std::string> lines;
    engine.Log().SetObserver([&](const std::string& kind, const std::string& name) {
        if (kind == "log" && name.rfind("Renderer: ", 0) == 0) lines.push_back(name);
    });
    Debug::SetEnabled(false);
    Debug::SetConsole(false);
    testing::internal::CaptureStderr();
    auto w = OpenWith({"/nonexistent/snoutline", "--probe-renderer"});
    const bool opened = w != nullptr;
    if (w) w->PollEvents();
    w.reset();
    w = OpenWith(StandIn("echo 'gl-renderer: llvmpipe (LLVM 15.0.6, 256 bits)'"));
    if (w) AwaitAnswer(*w);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(Debug::Enabled()) << "the switch is left as it was";
    Debug::SetEnabled(true);
    Debug::SetConsole(true);
    ASSERT_TRUE(opened && w);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("Renderer: software: could not ask OpenGL (cannot run /nonexistent/snoutline", 0), 0u)
        << lines[0];
    EXPECT_NE(lines[0].find("asking again next launch"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1], "Renderer: software: OpenGL is llvmpipe (LLVM 15.0.6, 256 bits)");
    EXPECT_EQ(err.find("Renderer:"), std::string::npos) << err;
}

#ifdef SNOUT_EXE
TEST_F(WindowRendererProbeTest, TheRealProbeModeUnderADriverWithoutOpenGLRemembersNothing) {
    auto w = OpenWith({SNOUT_EXE, "--probe-renderer"});
    ASSERT_TRUE(w);
    AwaitAnswer(*w);
    EXPECT_EQ(RendererName(*w), "software");
    if (OnDummyVideo()) {
        EXPECT_EQ(w->Backend().Choice(), "software: could not ask OpenGL");
        EXPECT_FALSE(std::filesystem::exists(settings.rendererCache));
    } else {
        EXPECT_NE(Remembered(settings.rendererCache), "");
    }
}
#endif

// Every kind of picture, drawn, read back, the renderer switched, drawn again.
TEST_F(WindowRendererProbeTest, SwitchingALiveWindowsRendererKeepsThePicture) {
    settings.renderer = RendererMode::Software;
    settings.width = 256;
    settings.height = 256;
    auto w = OpenWith({});
    ASSERT_TRUE(w);
    Font::SetAssetRoot(SNOUT_SOURCE_DIR "/assets");

    // An image file (its pixels let go once uploaded, read again from the file).
    std::filesystem::create_directories(dir);
    const std::string png = (dir / "stripes.png").string();
    {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_TRUE(s);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                static_cast<Uint32*>(s->pixels)[y * 16 + x] =
                    SDL_MapRGBA(s->format, uint8_t(x * 16), y < 8 ? 200 : 30, 90, 255);
        ASSERT_EQ(IMG_SavePNG(s, png.c_str()), 0);
        SDL_FreeSurface(s);
    }
    auto image = Texture::LoadFile(png);
    ASSERT_TRUE(image);
    // An SVG rasterised at its drawn size, a line of text, video frames, pixels made in code.
    auto svg = Sprite::FromSvg(
        "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64'><circle cx='32' cy='32' r='28' "
        "fill='#3080f0'/></svg>",
        "dot");
    ASSERT_TRUE(svg);
    PixelRect svgUv;
    const Texture* svgTex = svg->TextureFor(96, 96, &svgUv);
    ASSERT_TRUE(svgTex);
    auto font = Font::Default();
    ASSERT_TRUE(font);
    const Texture* text = font->LineTexture("Snout", 28);
    ASSERT_TRUE(text);
    std::vector<uint8_t> frame(32 * 32 * 4);
    for (size_t i = 0; i < frame.size(); i += 4) frame[i] = 250, frame[i + 1] = uint8_t(i / 16), frame[i + 3] = 255;
    auto video = Texture::FromRgba(32, 32, frame.data(), "video");
    video->SetStreaming(true);
    std::vector<uint8_t> made(8 * 8 * 4, 0);
    for (size_t i = 0; i < made.size(); i += 4) made[i + 1] = 220, made[i + 3] = 255;
    auto code = Texture::FromRgba(8, 8, made.data(), "made");

    DrawList list;
    auto build = [&] {
        list.Clear();
        list.AddRect({8, 8, 96, 96}, Color::White(), image.get());
        list.AddRect({136, 8, 96, 96}, Color::White(), svgTex, svgUv);
        list.AddRect({8, 120, float(text->Width()), float(text->Height())}, Color::White(), text);
        list.AddRect({136, 120, 64, 64}, Color::White(), video.get());
        list.AddRect({8, 200, 48, 48}, Color{1, 1, 1, 0.5f}, code.get());
    };
    auto shot = [&] {
        build();
        w->Backend().Draw(list, Color{0.1f, 0.1f, 0.2f, 1});
        std::vector<uint8_t> px(size_t(w->PixelWidth()) * size_t(w->PixelHeight()) * 4);
        EXPECT_EQ(SDL_RenderReadPixels(w->Backend().Native(), nullptr, SDL_PIXELFORMAT_RGBA32, px.data(),
                                       w->PixelWidth() * 4),
                  0)
            << SDL_GetError();
        return px;
    };
    const std::vector<uint8_t> before = shot();
    // The renderer holds the pictures that can be made again; their own copies are gone.
    EXPECT_FALSE(image->HasPixels());
    EXPECT_FALSE(svgTex->HasPixels());
    EXPECT_FALSE(text->HasPixels());

    // Under a real display this is OpenGL (filtered a little differently from SDL's
    // software renderer); the test run's dummy driver has only software renderers.
    const bool gl = !OnDummyVideo();
    w->SwitchRenderer(gl ? RendererMode::Accelerated : RendererMode::Software);
    if (gl) {
        EXPECT_EQ(w->Backend().Choice(), "accelerated");
    }
    const std::vector<uint8_t> after = shot();
    ASSERT_EQ(before.size(), after.size());
    size_t differing = 0;
    for (size_t i = 0; i < before.size(); ++i) differing += std::abs(int(before[i]) - int(after[i])) > (gl ? 24 : 2);
    // Only the edges of the pictures may differ under OpenGL.
    EXPECT_LE(differing, gl ? before.size() / 50 : 0u) << "pixels changed by the switch";
    // Not a blank frame on both sides: every picture is there.
    auto at = [&](int x, int y) { return after[(size_t(y) * size_t(w->PixelWidth()) + size_t(x)) * 4 + 1]; };
    EXPECT_NEAR(at(50, 20), 200, 3);   // the image's top half
    EXPECT_GT(at(184, 56), 100);       // the SVG's dot (blue-green channel of #3080f0)
    EXPECT_NEAR(at(30, 220), 123, 3);  // code pixels at half alpha over the clear colour
}

}  // namespace
}  // namespace engine
