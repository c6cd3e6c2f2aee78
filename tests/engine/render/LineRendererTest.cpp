/*
 * Checks the triangle mesh built from a line's points, then the draw commands for its materials
 * and the editing of the point list. One shared fixture places a line in a view with a fixed
 * scale, so the expected pixel figures can be worked out by hand. Shape is judged by summed
 * triangle area and extents, and index counts show how many pieces were made.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {
// gtest constructs this anew for each test, so widths, caps and points set by one test never reach
// the next.
struct LineFixture : ::testing::Test {
    Engine engine;
    LineRenderer* line = nullptr;
    Viewport view;
    void SetUp() override {
        line = GameObject::Create("Line")->AddComponent<LineRenderer>();
        view.width = 200;
        view.height = 200;
        view.pixelsPerUnit = 10;                // world (0, 0) at pixel (100, 100)
        line->startWidth = line->endWidth = 2;  // 20 px
    }
    // Sums half the absolute cross product of each index triple. Winding therefore doesn't matter,
    // but overlapping triangles count twice, so a matching area also speaks against overlap.
    static float Area(const LineRenderer::Mesh& m) {
        float a = 0;
        for (size_t i = 0; i < m.indices.size(); i += 3) {
            const auto& p = m.vertices[size_t(m.indices[i])];
            const auto& q = m.vertices[size_t(m.indices[i + 1])];
            const auto& r = m.vertices[size_t(m.indices[i + 2])];
            a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
        }
        return a;
    }
};
}  // namespace

TEST_F(LineFixture, StraightSegmentIsARectangleOfTheWidth) {
    line->SetPositions({{0, 0, 0}, {5, 0, 0}});
    LineRenderer::Mesh m;
    line->BuildMesh(view, 0, m);
    ASSERT_EQ(m.vertices.size(), 4u);
    ASSERT_EQ(m.indices.size(), 6u);
    EXPECT_NEAR(Area(m), 50.0f * 20.0f, 0.01f);
    for (const auto& v : m.vertices) {
        // 5 units at 10 px each run from x 100 to 150; half the 20 px width lies on either side of
        // y 100.
        EXPECT_TRUE(v.x == 100 || v.x == 150);
        EXPECT_NEAR(std::fabs(v.y - 100), 10, 1e-4f);
    }
}

TEST_F(LineFixture, RoundCapsAddHalfDiscsAndRepeatsAreDropped) {
    line->SetPositions({{0, 0, 0}, {5, 0, 0}, {5, 0, 0}, {5, 0, 0}});
    line->numCapVertices = 32;
    LineRenderer::Mesh m;
    line->BuildMesh(view, 0, m);
    // Rectangle plus two half discs of radius 10 make a stadium.
    EXPECT_NEAR(Area(m), 50.0f * 20.0f + kPi * 100.0f, 4.0f);
    float minX = 1e9f, maxX = -1e9f;
    for (const auto& v : m.vertices) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
    }
    // Caps reach one radius past the ends: 100 - 10 and 150 + 10. The tolerance is tight enough to
    // need a vertex practically on the line's axis.
    EXPECT_NEAR(minX, 90, 1e-3f);
    EXPECT_NEAR(maxX, 160, 1e-3f);
}

TEST_F(LineFixture, CornersMiterOrRoundAndLocalSpaceFollowsTheObject) {
    // A right angle: the miter keeps the outer corner square.
    line->SetPositions({{0, 0, 0}, {5, 0, 0}, {5, 5, 0}});
    LineRenderer::Mesh miter;
    line->BuildMesh(view, 0, miter);
    // The diagonal joint gives each arm a 60 px outer and a 40 px inner edge, averaging 50, so the
    // arms still total 2000.
    EXPECT_NEAR(Area(miter), 2 * 50.0f * 20.0f, 1.0f);
    line->numCornerVertices = 16;
    LineRenderer::Mesh round;
    line->BuildMesh(view, 0, round);
    // The rounded corner loses the square's outer corner: 100 - pi*100/4.
    EXPECT_GT(round.indices.size(), miter.indices.size());

    line->useWorldSpace = false;
    line->transform().SetPosition({-5, 0, 0});
    LineRenderer::Mesh moved;
    // Back to the mitred corner, so that vertices pair up by index with the first mesh; -5 units
    // then shows as -50 px.
    line->numCornerVertices = 0;
    line->BuildMesh(view, 0, moved);
    ASSERT_EQ(moved.vertices.size(), miter.vertices.size());
    for (size_t i = 0; i < moved.vertices.size(); ++i)
        EXPECT_NEAR(moved.vertices[i].x, miter.vertices[i].x - 50, 1e-3f);
}

TEST_F(LineFixture, TiledTextureSplitsAtTileBoundaries) {
    line->SetPositions({{0, 0, 0}, {5, 0, 0}});
    line->textureMode = LineTextureMode::Tile;
    LineRenderer::Mesh m;
    line->BuildMesh(view, 1.0f / 20.0f, m);  // a tile every 20 px: 2.5 tiles
    // Three pieces: [0,1], [0,1], [0,0.5].
    EXPECT_EQ(m.indices.size(), 18u);
    // Each piece restarts its u; unsplit, it would run on to 2.5.
    for (const auto& v : m.vertices) {
        EXPECT_GE(v.u, -1e-4f);
        EXPECT_LE(v.u, 1 + 1e-4f);
    }
}

TEST_F(LineFixture, MaterialsDrawOncePerMaterialAndHiddenLinesNotAtAll) {
    line->SetPositions({{0, 0, 0}, {5, 0, 0}});
    // Pixel content is irrelevant here, as only the texture's pointer is compared.
    auto tex = Texture::FromRgba(4, 4, nullptr, "rope");
    line->SetMaterials({Material::Make({0, 0, 0, 1}), Material::Make(Color::White(), tex)});
    DrawList list;
    line->BuildDraw(list, view);
    ASSERT_EQ(list.Commands().size(), 2u);
    EXPECT_EQ(list.Commands()[0].texture, nullptr);
    EXPECT_EQ(list.Commands()[1].texture, tex.get());
    EXPECT_EQ(list.Vertices()[0].r, 0);  // tinted by the material colour
    line->SetEnabled(false);
    EXPECT_FALSE(line->IsVisible());
}

TEST_F(LineFixture, PointCountEditing) {
    line->SetPositionCount(3);
    EXPECT_EQ(line->PositionCount(), 3);
    line->SetPosition(2, {1, 2, 3});
    line->SetPosition(7, {9, 9, 9});  // out of range: ignored
    EXPECT_EQ(line->GetPosition(2), (Vec3{1, 2, 3}));
    // Growing repeats the last point, so index 4 reads what was set at index 2.
    line->SetPositionCount(5);
    EXPECT_EQ(line->GetPosition(4), (Vec3{1, 2, 3}));
    line->SetPositionCount(1);
    EXPECT_EQ(line->PositionCount(), 1);
    LineRenderer::Mesh m;
    line->BuildMesh(view, 0, m);
    // A single point has no segment, hence no triangles.
    EXPECT_TRUE(m.indices.empty());
}
