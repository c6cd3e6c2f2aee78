/*
 * Builds a fixed scene from code alone, with no asset files, so that each program including it
 * draws the same picture. BuildScene makes the camera first, then three boxes sharing one checker
 * sprite, a vector star and a bent line. The objects are created through GameObject::Create and no
 * handles to them are returned. Positions, colours and sizes are constants, and changing one
 * changes what every user of the scene draws.
 */
#pragma once
// A small scene shared by the golden test, the sandbox and the benchmark.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace rendertest {

// The loader tests also write this document to disk and expect its 64 pixel width and height.
inline const char* kStarSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64' viewBox='0 0 64 64'>"
    "<circle cx='32' cy='32' r='30' fill='#ffcc33' stroke='#7a4b00' stroke-width='4'/>"
    "<rect x='20' y='26' width='8' height='10' fill='#333'/><rect x='36' y='26' width='8' height='10' fill='#333'/>"
    "</svg>";

// A checker texture, 8 x 8 pixels of two colours.
inline std::shared_ptr<engine::Texture> Checker() {
    uint8_t px[8 * 8 * 4];
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            uint8_t* p = px + (y * 8 + x) * 4;
            // Blocks are four pixels wide, so the picture is two by two: pixel (0, 0) gives 0 + 0,
            // even and reddish, while (4, 0) gives 1 + 0, odd and bluish.
            bool on = ((x / 4) + (y / 4)) % 2 == 0;
            p[0] = on ? 230 : 40;
            p[1] = on ? 80 : 160;
            p[2] = on ? 60 : 220;
            p[3] = 255;
        }
    auto t = engine::Texture::FromRgba(8, 8, px, "checker");
    // Point filtering keeps the block edges hard when the texture is enlarged.
    t->SetFilter(engine::TextureFilter::Point);
    return t;
}

inline engine::Camera* MakeCamera(float size = 5) {
    auto* go = engine::GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->transform().SetPosition({0, 0, -10});
    auto* cam = go->AddComponent<engine::Camera>();
    cam->orthographicSize = size;
    cam->backgroundColor = {0.1f, 0.12f, 0.2f, 1};
    return cam;
}

// Sprites, a vector sprite and a rope-like line.
inline void BuildScene() {
    MakeCamera();
    // Eight pixels per unit makes the 8 pixel checker exactly one unit wide.
    auto checker = engine::Sprite::Create(Checker(), {}, {8, {0.5f, 0.5f}});
    for (int i = 0; i < 3; ++i) {
        auto* go = engine::GameObject::Create("Box" + std::to_string(i));
        // The boxes stand at x = -1.5, 0 and 1.5, turned by 0, 15 and 30 degrees.
        go->transform().SetPosition({-1.5f + 1.5f * float(i), 2.0f, 0});
        go->transform().SetLocalEulerAngles({0, 0, 15.0f * float(i)});
        auto* sr = go->AddComponent<engine::SpriteRenderer>();
        sr->sprite = checker;
        sr->sortingOrder = i;
        sr->color = i == 1 ? engine::Color{1, 1, 1, 0.6f} : engine::Color::White();
        sr->flipX = i == 2;
    }
    // 64 pixels at 64 per unit is one unit, which the scale below brings to 1.5.
    auto star = engine::Sprite::FromSvg(kStarSvg, "star", {64, {0.5f, 0.5f}});
    auto* s = engine::GameObject::Create("Star");
    s->transform().SetPosition({0, -2.5f, 0});
    s->transform().SetLocalScale({1.5f, 1.5f, 1});
    s->AddComponent<engine::SpriteRenderer>()->sprite = star;

    auto* l = engine::GameObject::Create("Rope");
    auto* line = l->AddComponent<engine::LineRenderer>();
    line->startWidth = 0.35f;
    line->endWidth = 0.2f;
    line->startColor = {0.95f, 0.55f, 0.6f, 1};
    line->endColor = {0.8f, 0.3f, 0.4f, 1};
    line->numCapVertices = 6;
    line->numCornerVertices = 4;
    line->SetPositions({{-2.5f, -0.5f, 0}, {-1, 0.5f, 0}, {0.5f, -0.5f, 0}, {2, 0.8f, 0}, {2.2f, -1, 0}});
}

}  // namespace rendertest
