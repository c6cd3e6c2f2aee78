/*
 * Checks overlap and ray queries against colliders without bodies, filtered by layer mask, trigger
 * setting and distance. Nearly all the tests query right after building the scene, with no engine
 * step, so a query has to work from the colliders and transforms as they are at the call. Physics
 * settings are global, so the fixture puts the defaults back before each test and a test may
 * change them freely.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/PhysicsScene.h"

using namespace engine;
using namespace physics_test;

namespace {

class Queries : public ::testing::Test {
protected:
    void SetUp() override { Physics2D::SetSettings(DefaultPhysicsSettings()); }
    Engine engine;
    // These indices must agree with the layer names in the default settings, because some tests
    // place objects by number and then build their mask from names such as "Item" and "Character".
    const int wall = 7, item = 8, character = 9;
    GameObject* On(GameObject* go, int layer) {
        go->SetLayer(layer);
        return go;
    }
};

TEST_F(Queries, OverlapCircleFiltersByMaskAndReportsEachColliderOnce) {
    // The wall's near face is at x = 1 - 0.5 = 0.5, so a query circle of radius 0.6 at the origin
    // reaches it and one of 0.495 stops 0.005 short.
    GameObject* w = On(MakeBox("Wall", {1, 0}, {1, 1}), wall);
    GameObject* i = On(MakeCircle("Item", {-1, 0}, 0.5f, true), item);
    // Two colliders on one object count as two colliders, but each only once.
    GameObject* e = On(MakeBox("Enemy", {0, 0.7f}, {0.5f, 0.5f}), character);
    // The enemy's box starts at y = 0.45 and this circle at y = 0.4, so both lie within 0.6. With
    // the wall and the item that makes the four hits expected below.
    e->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
    On(MakeBox("Far", {5, 5}, {1, 1}), wall);

    auto all = Physics2D::OverlapCircleAll({0, 0}, 0.6f);
    EXPECT_EQ(all.size(), 4u);
    auto walls = Physics2D::OverlapCircleAll({0, 0}, 0.6f, LayerMask::Of(wall));
    ASSERT_EQ(walls.size(), 1u);
    EXPECT_EQ(&walls[0]->gameObject(), w);
    auto some = Physics2D::OverlapCircleAll({0, 0}, 0.6f, Layers::GetMask({"Item", "Character"}));
    EXPECT_EQ(some.size(), 3u);
    // A circle that only grazes the box's corner region without reaching it finds nothing:
    // polygon skins do not fatten queries.
    EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, 0.495f, LayerMask::Of(wall)).empty());
    // The item is a trigger, so the same kind of query that finds it with the setting on must come
    // back empty with it off.
    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_TRUE(Physics2D::OverlapCircleAll({-1, 0}, 0.1f, LayerMask::Of(item)).empty());
    Physics2D::SetQueriesHitTriggers(true);
    EXPECT_EQ(Physics2D::OverlapCircle({-1, 0}, 0.1f, LayerMask::Of(item))->gameObject().Name(), "Item");
    // The form that fills a list: the same colliders in the same order, the old ones gone.
    std::vector<Collider2D*> results{nullptr, nullptr, nullptr, nullptr, nullptr};
    // The return value is the number of hits, not the size the list had: five old entries go in
    // and four come out.
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0.6f, LayerMask::Everything(), results), 4);
    EXPECT_EQ(results, all);
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0.495f, LayerMask::Of(wall), results), 0);
    EXPECT_TRUE(results.empty());
    (void)i;
}

TEST_F(Queries, OverlapPointSeesScaledAndTurnedShapes) {
    GameObject* box = MakeBox("Box", {0, 0}, {1, 1});
    // The scale stretches the half width to 2 and leaves the half height at 0.5, so x = 1.8 is
    // inside and y = 0.8 is outside. The quarter turn below swaps the two.
    box->transform().SetLocalScale({4, 1, 1});
    EXPECT_EQ(Physics2D::OverlapPoint({1.8f, 0}), box->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0.8f}), nullptr);
    box->transform().SetEulerAngles({0, 0, 90});
    EXPECT_EQ(Physics2D::OverlapPoint({0, 1.8f}), box->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({1.8f, 0}), nullptr);
    EXPECT_TRUE(box->GetComponent<Collider2D>()->OverlapPoint({0, -1.9f}));
}

TEST_F(Queries, UnlimitedRayReturnsEveryHitNearestFirstWithMaskApplied) {
    // A laser along +x: a wall at 3, an enemy at 6, the nose tip at 40 and one far away.
    On(MakeBox("Wall", {3, 0}, {1, 2}), wall);
    On(MakeCircle("Enemy", {6, 0}, 0.5f), character);
    GameObject* tip = On(MakeCircle("Tip", {40, 0}, 0.1f, true), 6);
    On(MakeBox("Far", {5000, 0}, {2, 2}), wall);
    On(MakeBox("Behind", {-3, 0}, {1, 1}), wall);

    // The direction has length 2 on purpose: distances must still be in world units, so the wall's
    // face at x = 2.5 is reported at 2.5 and not 1.25. The box behind the origin is not hit.
    auto hits = Physics2D::RaycastAll({0, 0}, {2, 0});
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits[0].collider->gameObject().Name(), "Wall");
    EXPECT_NEAR(hits[0].distance, 2.5f, 1e-4f);
    EXPECT_NEAR(hits[0].point.x, 2.5f, 1e-4f);
    EXPECT_NEAR(hits[0].normal.x, -1.0f, 1e-5f);
    EXPECT_EQ(hits[1].collider->gameObject().Name(), "Enemy");
    EXPECT_NEAR(hits[1].distance, 5.5f, 1e-4f);
    EXPECT_EQ(&hits[2].collider->gameObject(), tip);
    EXPECT_NEAR(hits[2].distance, 39.9f, 1e-3f);
    // The far box's near face is at 5000 - 1 = 4999. The tolerance is wider here because floats
    // are coarser at that size.
    EXPECT_NEAR(hits[3].distance, 4999.0f, 1e-2f);
    for (size_t k = 1; k < hits.size(); ++k) EXPECT_LE(hits[k - 1].distance, hits[k].distance);

    // The laser's own choice: the nearest on its mask.
    RaycastHit2D nearest =
        Physics2D::Raycast({0, 0}, {1, 0}, Physics2D::kInfinity, Layers::GetMask({"Character", "Player"}));
    // The wall at 2.5 is closer but its layer is not in the mask, so it must not hide the enemy at
    // 5.5.
    ASSERT_TRUE(nearest);
    EXPECT_EQ(nearest.collider->gameObject().Name(), "Enemy");
    EXPECT_NEAR(nearest.point.x, 5.5f, 1e-4f);
    // A limited ray stops short.
    EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, 5.0f).size(), 1u);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 1}));
    // A zero direction gives no ray to follow and must yield no hit.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}));
}

TEST_F(Queries, RayStartingInsideHitsAtItsOrigin) {
    MakeBox("Emitter", {0, 0}, {1, 1});
    MakeBox("Wall", {3, 0}, {1, 1});
    auto hits = Physics2D::RaycastAll({0, 0}, {1, 0});
    ASSERT_EQ(hits.size(), 2u);
    // The origin lies inside the emitter, which spans -0.5 to 0.5, so the hit is at distance zero
    // and sorts first.
    EXPECT_EQ(hits[0].distance, 0.0f);
    EXPECT_EQ(hits[0].collider->gameObject().Name(), "Emitter");
    // Settings are replaced as a whole, so the test copies the current ones and changes a single
    // field.
    PhysicsSettings s = Physics2D::Settings();
    s.queriesStartInColliders = false;
    Physics2D::SetSettings(s);
    hits = Physics2D::RaycastAll({0, 0}, {1, 0});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider->gameObject().Name(), "Wall");
}

TEST_F(Queries, QueriesSeeTransformsMovedSinceTheLastStep) {
    GameObject* saw = MakeBox("Saw", {0, 0}, {1, 1});
    engine.Step(0.02f);
    // No step follows this move. The earlier step let the world see the box at the origin, so a
    // query using stored positions would find it there and miss it here.
    saw->transform().SetPosition({10, 0, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({10, 0}), saw->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
}

TEST_F(Queries, NoWorldMeansNoHits) {
    // No collider is ever created here, so each form must give its own empty answer: an empty
    // list, a count of 0, a false hit or a null pointer.
    EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, 10).empty());
    // Starts with an entry to show that the list is cleared even when there is nothing to search.
    std::vector<Collider2D*> stale{nullptr};
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 10, LayerMask::Everything(), stale), 0);
    EXPECT_TRUE(stale.empty());
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}));
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
}

}  // namespace
