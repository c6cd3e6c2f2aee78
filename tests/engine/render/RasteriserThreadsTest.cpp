// llvmpipe's thread count: set only where OpenGL is remembered to rasterise on the CPU,
// never over the player's own value, and gone again once the renderer is made.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/render/internal/RasteriserThreads.h"

namespace engine {
namespace {

std::optional<std::string> Threads() {
    const char* v = std::getenv("LP_NUM_THREADS");
    return v ? std::optional<std::string>(v) : std::nullopt;
}

TEST(RasteriserThreads, SetOnlyForARememberedCpuRasteriserAndNeverOverThePlayers) {
    struct Case {
        const char* what;
        std::optional<bool> remembered;
        const char* players;  // LP_NUM_THREADS before, or null
        std::optional<std::string> during;
    };
    const std::string count = std::to_string(RasteriserThreads::kCount);
    const Case cases[] = {
        {"OpenGL on the CPU", true, nullptr, count},
        {"a GPU", false, nullptr, std::nullopt},
        {"nothing remembered", std::nullopt, nullptr, std::nullopt},
        {"the player's count", true, "8", "8"},
        {"the player's empty value", true, "", ""},
    };
    for (const Case& c : cases) {
        if (c.players)
            setenv("LP_NUM_THREADS", c.players, 1);
        else
            unsetenv("LP_NUM_THREADS");
        {
            const RasteriserThreads threads(c.remembered);
            EXPECT_EQ(Threads(), c.during) << c.what;
            EXPECT_EQ(threads.Note().empty(), c.during != count || c.players) << c.what;
        }
        // Afterwards the environment is the player's again.
        EXPECT_EQ(Threads(), c.players ? std::optional<std::string>(c.players) : std::nullopt) << c.what;
    }
    unsetenv("LP_NUM_THREADS");
}

}  // namespace
}  // namespace engine
