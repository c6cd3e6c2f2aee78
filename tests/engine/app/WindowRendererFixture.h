#pragma once
// Windows opened as a launch would pick their renderer, undisturbed by the test run's
// own choices: no SNOUT_RENDERER, no SDL_RENDER_DRIVER, and a renderer cache of the
// test's own (ctest runs the tests side by side).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/Window.h"

namespace engine {

// SDL's name of the renderer the window draws with ("software", "opengl", ...).
inline std::string RendererName(Window& w) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(w.Backend().Native(), &info);
    return info.name ? info.name : "";
}

class WindowRendererFixture : public ::testing::Test {
protected:
    void SetUp() override {
        unsetenv("SNOUT_RENDERER");
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::path(testing::TempDir()) /
              (std::string("window-") + test->test_suite_name() + "-" + test->name());
        std::filesystem::remove_all(dir);
        settings.vsync = false;
        settings.rendererCache = dir / "renderer.txt";
    }
    void TearDown() override {
        unsetenv("SNOUT_RENDERER");
        std::filesystem::remove_all(dir);
    }
    std::unique_ptr<Window> Open() {
        std::string error;
        auto w = Window::Open(settings, &error);
        EXPECT_TRUE(w) << error;
        return w;
    }
    std::filesystem::path dir;
    WindowSettings settings = DefaultWindowSettings();
};

}  // namespace engine
