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
    // A forced mode asks no probe; only what its own OpenGL said is remembered.
    if (RendererName(*w).rfind("opengl", 0) == 0) {
        const RendererProbeCache cache{settings.rendererCache};
        EXPECT_TRUE(cache.Read(RendererProbeKey(SDL_GetCurrentVideoDriver())).has_value());
    } else {
        EXPECT_FALSE(std::filesystem::exists(settings.rendererCache)) << "nothing learnt, nothing remembered";
    }
}

TEST_F(WindowRendererTest, ForcedAcceleratedOnARememberedCpuRasteriserSetsItsThreadsForTheRendererOnly) {
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    unsetenv("LP_NUM_THREADS");
    const RendererProbeCache cache{settings.rendererCache};
    cache.Write(RendererProbeKey(SDL_GetCurrentVideoDriver()), true);
    settings.renderer = RendererMode::Accelerated;
    auto w = Open();
    ASSERT_TRUE(w);
    // Read by OpenGL as it was made, then taken away again: what the game starts later
    // gets the player's environment.
    EXPECT_EQ(std::getenv("LP_NUM_THREADS"), nullptr);
    const bool gl = RendererName(*w).rfind("opengl", 0) == 0;
    EXPECT_EQ(w->Backend().Choice().find("LP_NUM_THREADS=") != std::string::npos, gl) << w->Backend().Choice();
    w.reset();

    // The player's own count is theirs.
    setenv("LP_NUM_THREADS", "1", 1);
    w = Open();
    ASSERT_TRUE(w);
    EXPECT_STREQ(std::getenv("LP_NUM_THREADS"), "1");
    EXPECT_EQ(w->Backend().Choice().find("LP_NUM_THREADS="), std::string::npos) << w->Backend().Choice();
    unsetenv("LP_NUM_THREADS");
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
