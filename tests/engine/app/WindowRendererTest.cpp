// The window's renderer as forced by the player, and auto's remembered answer.
#include "WindowRendererFixture.h"

namespace engine {
namespace {

using WindowRendererTest = WindowRendererFixture;

TEST_F(WindowRendererTest, ForcedSoftwareByOptionOrEnvironment) {
    settings.renderer = RendererMode::Software;
    auto w = Open();
    ASSERT_TRUE(w);
    EXPECT_EQ(RendererName(*w), "software");
    EXPECT_EQ(w->Backend().Choice(), "software: asked for");
    w.reset();

    settings.renderer.reset();
    setenv("SNOUT_RENDERER", "software", 1);
    w = Open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Backend().Choice(), "software: asked for");
    w.reset();

    // The option beats the environment.
    settings.renderer = RendererMode::Accelerated;
    w = Open();
    ASSERT_TRUE(w);
    EXPECT_NE(w->Backend().Choice(), "software: asked for");
    EXPECT_FALSE(std::filesystem::exists(settings.rendererCache)) << "a forced mode probes nothing";
}

TEST_F(WindowRendererTest, AutoTakesTheRememberedAnswerUnlessTheUserChoseADriver) {
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    const RendererProbeCache cache{settings.rendererCache};
    const std::string key = RendererProbeKey(SDL_GetCurrentVideoDriver());
    cache.Write(key, true);
    auto w = Open();
    ASSERT_TRUE(w);
    EXPECT_EQ(RendererName(*w), "software");
    EXPECT_EQ(w->Backend().Choice(), "software: OpenGL rasterises on the CPU here (remembered)");
    w.reset();

    // Remembered under another key (another display, another driver): asked again.
    cache.Write(key + "-elsewhere", true);
    w = Open();
    ASSERT_TRUE(w);
    EXPECT_NE(w->Backend().Choice(), "software: OpenGL rasterises on the CPU here (remembered)");
    w.reset();

    cache.Write(key, true);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    w = Open();
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Backend().Choice(), "SDL_RENDER_DRIVER=software");
}

}  // namespace
}  // namespace engine
