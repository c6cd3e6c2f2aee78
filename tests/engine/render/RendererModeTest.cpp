// Choosing the window's renderer: which OpenGL renderers rasterise on the CPU, the
// names a player can force, and the remembered answer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/render/RendererMode.h"

namespace engine {
namespace {

// Matching ignores case and looks inside longer names. The word LLVM alone is not enough, and an
// empty name counts as not software.
TEST(RendererMode, SoftwareRasterisersAreToldFromGpus) {
    struct Case {
        const char* glRenderer;
        bool software;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa DRI swrast", true},
        {"Software Rasterizer", true},
        {"SwiftShader Device (Subzero)", true},
        {"Google SwiftShader", true},
        {"LLVMPIPE", true},
        // A real GPU whose driver uses LLVM is not llvmpipe.
        {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce GTX 1080/PCIe/SSE2", false},
        {"virgl (Mesa)", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsSoftwareRasteriser(c.glRenderer), c.software) << c.glRenderer;
}

TEST(RendererMode, ParsesTheForcedModesAndRefusesOthers) {
    EXPECT_EQ(ParseRendererMode("auto"), RendererMode::Auto);
    EXPECT_EQ(ParseRendererMode("Accelerated"), RendererMode::Accelerated);
    EXPECT_EQ(ParseRendererMode("SOFTWARE"), RendererMode::Software);
    // The whole name must match: a shortened form or a trailing space is refused rather than
    // trimmed or guessed at.
    for (const char* bad : {"", "soft", "gpu", "software ", "opengl"})
        EXPECT_FALSE(ParseRendererMode(bad).has_value()) << '"' << bad << '"';
    // Every mode's printed name must parse back to the same mode, so a new mode needs both
    // functions extended.
    for (RendererMode m : {RendererMode::Auto, RendererMode::Accelerated, RendererMode::Software})
        EXPECT_EQ(ParseRendererMode(RendererModeName(m)), m);
}

TEST(RendererMode, RemembersTheAnswerOnlyUnderItsKey) {
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "renderer-cache";
    std::filesystem::remove_all(dir);
    // Neither folder exists yet, so the first Write has to create them.
    const RendererProbeCache cache{dir / "cache" / "renderer.txt"};
    EXPECT_FALSE(cache.Read("k").has_value());  // nothing written yet
    cache.Write("k", true);
    // Read returns an optional, so this demands both that an answer is there and that it is true;
    // a remembered false, below, differs from nothing remembered.
    EXPECT_EQ(cache.Read("k"), true);
    // An answer stored under another key counts as no answer.
    EXPECT_FALSE(cache.Read("other").has_value());
    cache.Write("k", false);
    EXPECT_EQ(cache.Read("k"), false);
    { std::ofstream(cache.file, std::ios::trunc) << "k\nmaybe\n"; }
    EXPECT_FALSE(cache.Read("k").has_value()) << "a damaged file asks again";
    // With no file path the cache remembers nothing: writing is harmless and reading finds no
    // answer.
    const RendererProbeCache none{};
    none.Write("k", true);
    EXPECT_FALSE(none.Read("k").has_value());
    std::filesystem::remove_all(dir);
}

TEST(RendererMode, KeyFollowsWhatChangesTheOpenGlLibrary) {
    // Cleared first, so that a value from the surrounding environment does not end up in the base
    // key.
    unsetenv("LIBGL_ALWAYS_SOFTWARE");
    const std::string base = RendererProbeKey("x11");
    EXPECT_EQ(RendererProbeKey("x11"), base);
    EXPECT_NE(RendererProbeKey("wayland"), base);
    // The value holds a line break on purpose: copied raw, it would split the key over two lines
    // of the cache file.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1\nsoftware", 1);
    const std::string forced = RendererProbeKey("x11");
    // Unset before the checks, so the variable does not reach later tests in this process.
    unsetenv("LIBGL_ALWAYS_SOFTWARE");
    EXPECT_NE(forced, base);
    EXPECT_EQ(forced.find('\n'), std::string::npos) << "the key is one line of the cache file";
}

}  // namespace
}  // namespace engine
