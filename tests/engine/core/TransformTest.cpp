/*
 * Checks transform arithmetic, hierarchy edits and object lookups on small hand-built trees. Most
 * cases set local values and compare world results, or the reverse, within a small tolerance, and
 * no frame is stepped because transforms and activation changes take effect at once. The last test
 * compares two ways of building a quaternion bit by bit instead.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {
// Compares each axis on its own, so a failure names the one that is off. The tolerance absorbs the
// rounding that rotation by sine and cosine brings.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Transform, LocalAndWorldConversionThroughRotatedScaledParents) {
    Engine engine;
    auto* root = GameObject::Create("Root");
    root->transform().SetLocalPosition({10, 0, 0});
    root->transform().SetLocalEulerAngles({0, 0, 90});
    root->transform().SetLocalScale({2, 2, 1});
    auto* child = GameObject::Create("Child", &root->transform());
    child->transform().SetLocalPosition({1, 0, 0});

    // x of the child runs along the parent's rotated, scaled x axis: (10, 2).
    ExpectNear(child->transform().Position(), {10, 2, 0});
    // A direction takes the parent's rotation but not its scale, so it keeps length 1 where the
    // position offset was doubled.
    ExpectNear(child->transform().Right(), {0, 1, 0});
    ExpectNear(root->transform().InverseTransformPoint({10, 2, 0}), {1, 0, 0});

    // Setting a world position works backwards through the parent: (8, 0) minus (10, 0) is (-2,
    // 0), turning by -90 degrees gives (0, 2), and dividing by the scale of 2 gives local (0, 1).
    child->transform().SetPosition({8, 0, 0});
    ExpectNear(child->transform().LocalPosition(), {0, 1, 0});
    ExpectNear(child->transform().Position(), {8, 0, 0});
}

TEST(Transform, ReparentKeepsOrResetsWorldPose) {
    Engine engine;
    auto* a = GameObject::Create("A");
    a->transform().SetLocalPosition({5, 5, 0});
    auto* b = GameObject::Create("B");
    b->transform().SetLocalPosition({1, 2, 0});

    // With true the world pose is kept and the local one recomputed: (1, 2) minus (5, 5) is (-4,
    // -3). With false, as for C below, the local values stay and the object moves in the world to
    // (6, 7).
    b->transform().SetParent(&a->transform(), true);
    ExpectNear(b->transform().Position(), {1, 2, 0});
    ExpectNear(b->transform().LocalPosition(), {-4, -3, 0});

    auto* c = GameObject::Create("C");
    c->transform().SetLocalPosition({1, 2, 0});
    c->transform().SetParent(&a->transform(), false);
    ExpectNear(c->transform().LocalPosition(), {1, 2, 0});
    ExpectNear(c->transform().Position(), {6, 7, 0});
}

TEST(Transform, RefusesToBecomeItsOwnDescendant) {
    Engine engine;
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B", &a->transform());
    // Accepting this would form a cycle, and a walk up the parents would never reach a root. The
    // call must leave both existing links as they were.
    a->transform().SetParent(&b->transform());
    EXPECT_EQ(a->transform().Parent(), nullptr);
    EXPECT_EQ(b->transform().Parent(), &a->transform());
}

TEST(Transform, SiblingOrderAndPaths) {
    Engine engine;
    auto* p = GameObject::Create("Canvas");
    auto* x = GameObject::Create("X", &p->transform());
    auto* y = GameObject::Create("Y", &p->transform());
    auto* z = GameObject::Create("Z", &p->transform());
    // The order becomes Z, X, Y, which puts X at index 1. Moving Y to index 0 afterwards gives Y,
    // Z, X.
    z->transform().SetAsFirstSibling();
    EXPECT_EQ(p->transform().GetChild(0), &z->transform());
    EXPECT_EQ(x->transform().GetSiblingIndex(), 1);
    y->transform().SetSiblingIndex(0);
    EXPECT_EQ(p->transform().GetChild(0), &y->transform());
    auto* btn = GameObject::Create("Button", &x->transform());
    EXPECT_EQ(btn->transform().Path(), "Canvas/X/Button");
    EXPECT_EQ(GameObject::Find("Canvas/X/Button"), btn);
    // Here the path is relative to the canvas and leaves out its name, while GameObject::Find
    // takes the path from the root.
    EXPECT_EQ(p->transform().Find("X/Button"), &btn->transform());
}

TEST(Transform, FlipAboutYMirrorsX) {
    Engine engine;
    auto* g = GameObject::Create("G");
    g->transform().SetLocalEulerAngles({0, 180, 0});
    ExpectNear(g->transform().TransformDirection({1, 0, 0}), {-1, 0, 0});
    // The angles must read back as they were set, not as (180, 0, 180), which describes the same
    // rotation.
    ExpectNear(g->transform().LocalEulerAngles(), {0, 180, 0});
}

TEST(GameObjectLookups, ByTypeNameTagSelfChildrenParents) {
    struct Marker : Component {};
    struct Other : Component {};
    Engine engine;
    auto* root = GameObject::Create("Root");
    auto* mid = GameObject::Create("Mid", &root->transform());
    auto* leaf = GameObject::Create("Leaf", &mid->transform());
    auto* m = leaf->AddComponent<Marker>();
    root->AddComponent<Other>();
    leaf->SetTag("Player");

    EXPECT_EQ(root->GetComponentInChildren<Marker>(), m);
    EXPECT_NE(leaf->GetComponentInParent<Other>(), nullptr);
    EXPECT_EQ(GameObject::FindObjectOfType<Marker>(), m);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player").size(), 1u);

    // Deactivates the leaf through its parent; the leaf's own flag is untouched. The searches
    // below skip it unless their argument asks for inactive objects.
    mid->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(true), m);
    EXPECT_EQ(GameObject::FindObjectOfType<Marker>(), nullptr);
    EXPECT_EQ(GameObject::FindObjectOfType<Marker>(true), m);
    EXPECT_EQ(GameObject::Find("Leaf"), nullptr);
}

// The turn about z alone gives Euler's bits exactly, signs of zero included, over angles
// of every quadrant, whole turns, negative zero and large spins.
TEST(Transform, TurnAboutZIsEulersBitForBit) {
    // Float equality treats 0.0 and -0.0 as equal, so the four components are copied into
    // integers, where a different sign of zero shows up.
    auto bits = [](Quat q) {
        uint32_t b[4];
        std::memcpy(b, &q, sizeof b);
        return std::array<uint32_t, 4>{b[0], b[1], b[2], b[3]};
    };
    std::vector<float> angles{0.0f, -0.0f, 90, -90, 180, -180, 270, 360, -360, 720, 1e-30f, -1e-30f, 12345.678f};
    // Adds 4001 angles from -1834 to 1834 degrees, about five turns each way, in steps that rarely
    // land on a round angle.
    for (int i = -2000; i <= 2000; ++i) angles.push_back(static_cast<float>(i) * 0.917f);
    for (float a : angles) EXPECT_EQ(bits(Quat::AboutZ(a)), bits(Quat::Euler({0, 0, a}))) << a;
}
