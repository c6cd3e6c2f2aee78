#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "RenderTestScene.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderBackend.h"

using namespace engine;

namespace {
// Share of pixels whose channels all lie within `tol` of the reference.
double Matching(SDL_Surface* a, SDL_Surface* b, int tol) {
    if (a->w != b->w || a->h != b->h) return 0;
    long ok = 0;
    for (int y = 0; y < a->h; ++y) {
        auto* pa = static_cast<uint8_t*>(a->pixels) + y * a->pitch;
        auto* pb = static_cast<uint8_t*>(b->pixels) + y * b->pitch;
        for (int x = 0; x < a->w * 4; x += 4) {
            bool same = true;
            for (int c = 0; c < 4; ++c) same = same && std::abs(int(pa[x + c]) - int(pb[x + c])) <= tol;
            ok += same;
        }
    }
    return double(ok) / double(a->w * a->h);
}
}  // namespace

TEST(Golden, SmallSceneMatchesTheReferencePicture) {
    Engine engine;
    Screen::SetSize(270, 480);
    rendertest::BuildScene();
    std::string err;
    auto backend = SdlRenderBackend::Offscreen(270, 480, &err);
    ASSERT_TRUE(backend) << err;
    DrawList list;
    RenderSystem::Get().BuildFrame(list, 270, 480);
    backend->Draw(list, RenderSystem::Get().ClearColor());
    // Box 0 and the star share order 0, so the star splits the boxes: box, star, boxes, rope.
    EXPECT_EQ(backend->Stats().drawCalls, 4);

    std::string out = std::string(SNOUT_BINARY_DIR) + "/render_golden_actual.png";
    ASSERT_TRUE(backend->SavePng(out, &err)) << err;
    std::string golden = std::string(SNOUT_SOURCE_DIR) + "/tests/engine/render/golden/small_scene.png";
    if (std::getenv("SNOUT_UPDATE_GOLDEN"))
        std::filesystem::copy_file(out, golden, std::filesystem::copy_options::overwrite_existing);

    SDL_Surface* ref = IMG_Load(golden.c_str());
    ASSERT_TRUE(ref) << "missing golden picture " << golden << " (SNOUT_UPDATE_GOLDEN=1 writes it)";
    SDL_Surface* refRgba = SDL_ConvertSurfaceFormat(ref, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(ref);
    EXPECT_GE(Matching(backend->Surface(), refRgba, 8), 0.995) << "compare " << out << " with " << golden;

    // The same state draws the same pixels again.
    SDL_Surface* first = SDL_DuplicateSurface(backend->Surface());
    RenderSystem::Get().BuildFrame(list, 270, 480);
    backend->Draw(list, RenderSystem::Get().ClearColor());
    EXPECT_EQ(Matching(backend->Surface(), first, 0), 1.0);

    // A picture that can be made again (the star's raster) lets its pixels go once
    // uploaded; another renderer gets them made again and draws the very same frame.
    size_t dropped = 0;
    for (const DrawCommand& c : list.Commands())
        if (c.texture && c.texture->CanDropPixels()) {
            EXPECT_FALSE(c.texture->HasPixels()) << c.texture->Name();
            ++dropped;
        }
    EXPECT_GT(dropped, 0u);
    auto second = SdlRenderBackend::Offscreen(270, 480, &err);
    ASSERT_TRUE(second) << err;
    second->Draw(list, RenderSystem::Get().ClearColor());
    EXPECT_EQ(Matching(second->Surface(), first, 0), 1.0);

    // Pictures the renderer has not drawn for a while give back its copy; drawn again,
    // they come back the same.
    auto uploadsOf = [&](const SdlRenderBackend& b) {
        size_t n = 0;
        for (const DrawCommand& c : list.Commands())
            if (c.texture)
                for (const auto& u : c.texture->Uploads()) n += u.owner == &b;
        return n;
    };
    EXPECT_GT(uploadsOf(*second), 0u);
    DrawList nothing;
    for (int i = 0; i < 800; ++i) second->Draw(nothing, RenderSystem::Get().ClearColor());
    EXPECT_EQ(uploadsOf(*second), 0u);
    EXPECT_GT(uploadsOf(*backend), 0u);  // another renderer's are its own
    second->Draw(list, RenderSystem::Get().ClearColor());
    EXPECT_EQ(Matching(second->Surface(), first, 0), 1.0);
    SDL_FreeSurface(first);
    SDL_FreeSurface(refRgba);
    Screen::Reset();
}
