/*
 * Checks how quads are gathered into draw commands, and how a frame is put together from sprites
 * and passes. DrawList starts a new command when the texture or clip changes. RenderSystem sorts
 * sprites by layer, then by order, and runs its passes before or after them by number. The sorting
 * layers are static, so the test that sets them clears them again.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

using namespace engine;

TEST(DrawList, BatchesByTextureAndClip) {
    auto a = Texture::FromRgba(2, 2, nullptr, "a");
    auto b = Texture::FromRgba(2, 2, nullptr, "b");
    DrawList list;
    // The first two quads share texture and clip, so they become one command with 2 * 6 = 12
    // indices.
    list.AddRect({0, 0, 10, 10}, Color::White(), a.get());
    list.AddRect({10, 0, 10, 10}, Color::White(), a.get());
    list.AddRect({20, 0, 10, 10}, Color::White(), b.get());
    list.PushClip({0, 0, 50, 50});
    list.AddRect({30, 0, 10, 10}, Color::White(), b.get());
    list.PushClip({40, 40, 100, 100});
    // A nested clip is cut by the one around it: 40 to 140 within 0 to 50 leaves 40 to 50.
    EXPECT_EQ(list.CurrentClip(), (ClipRect{40, 40, 10, 10}));
    list.AddRect({40, 40, 10, 10}, Color::White(), b.get());
    list.PopClip();
    list.PopClip();
    // Same texture and clip as the second command, but others lie between, and joining them would
    // change the drawing order.
    list.AddRect({0, 0, 1, 1}, Color::White(), b.get());
    ASSERT_EQ(list.Commands().size(), 5u);
    EXPECT_EQ(list.Commands()[0].indexCount, 12u);
    // Indices stay relative to their command and inside its vertices.
    for (const auto& c : list.Commands())
        for (uint32_t k = 0; k < c.indexCount; ++k) {
            int i = list.Indices()[c.firstIndex + k];
            EXPECT_GE(i, 0);
            EXPECT_LT(uint32_t(i), c.vertexCount);
        }
    // Skips the first quad's four vertices and takes the second quad's next corner, at x 10 + 10.
    EXPECT_EQ(list.Vertices()[list.Commands()[0].firstVertex + 4 + 1].x, 20.0f);
    NullRenderBackend null;
    null.Draw(list, Color::Black());
    EXPECT_EQ(null.Stats().drawCalls, 5);
    EXPECT_EQ(null.Stats().triangles, 12);
}

TEST(RenderSystem, SortsByLayerOrderAndRunsPassesInOrder) {
    Engine engine;
    RenderSystem::SetSortingLayers({"Background", "Default", "Front"});
    std::vector<std::shared_ptr<Texture>> tex;
    auto add = [&](const char* name, const char* layer, int order) {
        // A texture for each sprite keeps every sprite in its own command, whose texture name then
        // shows the order.
        tex.push_back(Texture::FromRgba(1, 1, nullptr, name));
        auto* go = GameObject::Create(name);
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = Sprite::Create(tex.back());
        sr->sortingLayerName = layer;
        sr->sortingOrder = order;
        return sr;
    };
    // The layer outranks the order: -5 in Front still draws after 2 in Default.
    add("front", "Front", -5);
    add("default2", "Default", 2);
    add("back", "Background", 100);
    add("default1", "Default", 1);
    auto* hidden = add("hidden", "Default", 0);
    hidden->gameObject().SetActive(false);
    add("unknown", "NoSuchLayer", 3);  // draws with Default

    std::vector<std::string> passes;
    RenderSystem& rs = RenderSystem::Get();
    // Added first but run last, so the number decides and not the order of adding.
    int late = rs.AddPass(kOverlayPassOrder, [&](DrawList&, const Viewport&) { passes.push_back("overlay"); });
    rs.AddPass(kUiPassOrder, [&](DrawList& l, const Viewport& v) {
        passes.push_back("ui");
        EXPECT_EQ(v.width, 100);
        l.AddRect({0, 0, 1, 1}, Color::White());
    });
    rs.AddPass(-1, [&](DrawList& l, const Viewport&) {
        passes.push_back("under");
        // Holds in the second BuildFrame too, so the reused list must be emptied first.
        EXPECT_TRUE(l.Empty());
    });
    DrawList list;
    rs.BuildFrame(list, 100, 200);
    std::vector<std::string> order;
    for (const auto& c : list.Commands()) order.push_back(c.texture ? c.texture->Name() : "ui");
    EXPECT_EQ(order, (std::vector<std::string>{"back", "default1", "default2", "unknown", "front", "ui"}));
    EXPECT_EQ(passes, (std::vector<std::string>{"under", "ui", "overlay"}));
    rs.RemovePass(late);
    passes.clear();
    rs.BuildFrame(list, 100, 200);
    EXPECT_EQ(passes, (std::vector<std::string>{"under", "ui"}));
    RenderSystem::SetSortingLayers({});
}
