/*
 * Exercises sprites and particle systems by reading back texture sizes, vertex data and particle
 * counts. The sprite tests ask an SVG sprite for textures at several widths and turn a
 * SpriteRenderer into a single quad. The particle tests move time by hand in steps of known
 * length, so each count can be worked out beforehand. One spawns its effect from the engine's pool
 * and advances the whole engine, while the other calls Simulate directly on a component.
 */
#include <gtest/gtest.h>

#include "RenderTestScene.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

using namespace engine;

TEST(Sprite, VectorSpritesRasteriseAtTheDrawnSizeAndCacheBySizeStep) {
    std::string err;
    auto star = Sprite::FromSvg(rendertest::kStarSvg, "star", {64, {0.5f, 0.5f}}, &err);
    ASSERT_TRUE(star) << err;
    EXPECT_EQ(star->Size(), (Vec2{1, 1}));
    const Texture* big = star->TextureFor(200, 200, nullptr);
    ASSERT_TRUE(big);
    // The texture takes the width of the size step, not the width asked for: at least 200, so it
    // is not stretched when drawn, and under 240, so little is wasted.
    EXPECT_EQ(big->Width(), Sprite::SizeBucket(200));
    EXPECT_GE(big->Width(), 200);
    EXPECT_LT(big->Width(), 240);
    // A little larger stays in the same step; much smaller rasterises again.
    EXPECT_EQ(star->TextureFor(201, 201, nullptr), big);
    const Texture* small = star->TextureFor(30, 30, nullptr);
    EXPECT_NE(small, big);
    EXPECT_LT(small->Width(), 40);
    // Seven widths between 30 and 300 have been requested by the end of this loop, yet no more
    // than four sizes may stay cached. Don't use a texture pointer from an earlier call after
    // this.
    for (float w : {50.0f, 70.0f, 90.0f, 120.0f, 300.0f}) star->TextureFor(w, w, nullptr);
    EXPECT_LE(star->CachedSizes(), 4u);

    EXPECT_FALSE(Sprite::FromSvg("<svg broken", "bad", {}, &err));
    EXPECT_NE(err.find("bad"), std::string::npos);
    EXPECT_FALSE(Sprite::Load("/nonexistent/pic.png", {}, &err));
    EXPECT_NE(err.find("/nonexistent/pic.png"), std::string::npos);
}

TEST(Sprite, RendererHonoursPivotFlipAndTransform) {
    Engine engine;
    auto tex = Texture::FromRgba(20, 10, nullptr, "t");
    auto* go = GameObject::Create("S");
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::Create(tex, {}, {10, {0, 0}});  // 2 x 1 units, pivot bottom-left
    sr->flipX = true;
    go->transform().SetPosition({1, 1, 0});
    go->transform().SetLocalScale({2, 1, 1});
    // With 10 pixels per unit and the origin at the centre of 100 x 100 pixels, pixel x is 50 +
    // 10x and pixel y is 50 - 10y. World y 2 therefore lands on 30, the top edge.
    Viewport v;
    v.width = v.height = 100;
    v.pixelsPerUnit = 10;
    DrawList list;
    sr->BuildDraw(list, v);
    ASSERT_EQ(list.Vertices().size(), 4u);
    const auto& tl = list.Vertices()[0];
    const auto& br = list.Vertices()[2];
    EXPECT_FLOAT_EQ(tl.x, 60);  // x from 1 to 5 units
    EXPECT_FLOAT_EQ(br.x, 100);
    EXPECT_FLOAT_EQ(tl.y, 30);  // y from 1 to 2 units, y down in pixels
    EXPECT_FLOAT_EQ(br.y, 40);
    // The flip swaps only the u coordinates. The quad itself still extends to the right of its
    // pivot, from 1 to 5 units.
    EXPECT_FLOAT_EQ(tl.u, 1);  // flipped
    EXPECT_FLOAT_EQ(br.u, 0);
}

namespace {
// Builds the effect the pool hands out. The name is a member because TemplateName returns a
// reference, which must outlive the call.
struct Tmpl : ObjectTemplate {
    std::string name = "VFX/Test";
    const std::string& TemplateName() const override { return name; }
    GameObject* Instantiate(Transform* parent, Vec3 p, Quat) const override {
        auto* go = GameObject::Create("Effect", parent);
        go->transform().SetLocalPosition(p);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->main.duration = 0.5f;
        ps->main.rateOverTime = 0;
        // Each entry is a time and a count. With the continuous rate at 0, these 15 particles are
        // the only ones.
        ps->main.bursts = {{0, 12}, {0.25f, 3}};
        ps->main.startLifetimeMin = ps->main.startLifetimeMax = 0.4f;
        ps->main.stopAction = ParticleStopAction::Recycle;
        return go;
    }
};
}  // namespace

TEST(Particles, BurstsLifetimeAndRecyclingToThePool) {
    Engine engine;
    Tmpl tmpl;
    GameObject* fx = engine.Pool().Spawn(tmpl);
    auto* ps = fx->GetComponent<ParticleSystem>();
    EXPECT_TRUE(ps->IsPlaying());
    engine.Step(0.1f);
    EXPECT_EQ(ps->ParticleCount(), 12);
    engine.Step(0.1f);
    engine.Step(0.1f);
    // The burst at 0.25 s has fired by 0.3 s and the first twelve are still alive: 12 + 3 = 15.
    EXPECT_EQ(ps->ParticleCount(), 15);
    engine.Step(0.1f);
    engine.Step(0.1f);  // the first burst has lived 0.4 s
    EXPECT_EQ(ps->ParticleCount(), 3);
    // Runs on to 1.5 s, past both the 0.5 s duration and the end of the last particles at about
    // 0.65 s, so the Recycle action has taken place.
    for (int i = 0; i < 10; ++i) engine.Step(0.1f);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(fx->ActiveSelf());
    EXPECT_EQ(engine.Pool().FreeCount(tmpl), 1u);
    // Spawned again, it plays again.
    GameObject* again = engine.Pool().Spawn(tmpl);
    // Recycling deactivates the object instead of destroying it, which is why the ps pointer from
    // the first spawn can still be read.
    EXPECT_EQ(again, fx);
    EXPECT_TRUE(ps->IsPlaying());
}

TEST(Particles, EmissionRateGravityAndStop) {
    Engine engine;
    auto* ps = GameObject::Create("P")->AddComponent<ParticleSystem>();
    ps->main.looping = true;
    ps->main.rateOverTime = 20;
    // No start speed, so any movement comes from gravity, and a 10 s lifetime, so no particle dies
    // during the test and the count equals the number emitted.
    ps->main.startSpeedMin = ps->main.startSpeedMax = 0;
    ps->main.gravityModifier = 1;
    ps->main.startLifetimeMin = ps->main.startLifetimeMax = 10;
    for (int i = 0; i < 10; ++i) ps->Simulate(0.1f);
    EXPECT_EQ(ps->ParticleCount(), 20);
    EXPECT_LT(ps->Particles().front().position.y, -1.0f);  // fell
    // A plain Stop ends emission but leaves live particles alone; half a second more would
    // otherwise have added ten. Passing true removes them as well.
    ps->Stop();
    ps->Simulate(0.5f);
    EXPECT_EQ(ps->ParticleCount(), 20);
    EXPECT_FALSE(ps->IsPlaying());
    ps->Stop(true);
    EXPECT_EQ(ps->ParticleCount(), 0);
}
