/*
 * Loads scenes through the engine's scene manager and checks progress, held activation, persistent
 * objects and failed loads, then tests component lookup by type. Scenes are registered under an
 * index with a build function and, in one case, a preparation function that spreads work over
 * frames. LoadSceneNow sets up the starting scene at once, while LoadSceneAsync and LoadScene need
 * Engine::Step to go on. Progress below 0.9 means preparing, exactly 0.9 means ready but held, and
 * 1.0 means the new scene is active.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {
struct Loader : Component {
    // Shared ownership lets the test inspect the load after the routine has ended.
    std::shared_ptr<SceneLoad> load;
    std::vector<float> progressSeen;
    bool allowedAtExactly09 = false;
    // Waits for the held load; releases it only when it reports exactly 0.9.
    Routine LoadAsyncGame(int scene) {
        load = Engine::Current().Scenes().LoadSceneAsync(scene);
        load->SetAllowSceneActivation(false);
        // Each pass takes one sample per frame. Once the load is done the loop ends before another
        // sample, so the final 1.0 does not get into progressSeen.
        while (!load->IsDone()) {
            progressSeen.push_back(load->Progress());
            // The exact float comparison is deliberate. If a held load stopped at a value merely
            // close to 0.9f, activation would never be allowed and this loop would not end.
            if (load->Progress() == 0.9f) {
                allowedAtExactly09 = true;
                load->SetAllowSceneActivation(true);
            }
            co_await NextFrame();
        }
    }
};
}  // namespace

TEST(Scenes, HeldAsyncLoadStopsAtExactly09UntilAllowed) {
    Engine engine;
    engine.Scenes().Register(0, {"Loading", [] { GameObject::Create("LoadingManager"); }, {}});
    engine.Scenes().Register(1, {"Game", [] { GameObject::Create("GameManager"); }, {}});
    engine.Scenes().LoadSceneNow(0);
    // Created outside a build function and then marked persistent, so it should outlast the switch
    // that removes LoadingManager.
    auto* keeper = GameObject::Create("Keeper");
    engine.Scenes().DontDestroyOnLoad(*keeper);

    auto held = engine.Scenes().LoadSceneAsync(1);
    held->SetAllowSceneActivation(false);
    // Several frames pass to show that a held load stays put however long it waits, not just for
    // one frame.
    for (int i = 0; i < 5; ++i) engine.Step(0.02f);
    EXPECT_FLOAT_EQ(held->Progress(), 0.9f);
    EXPECT_FALSE(held->IsDone());
    EXPECT_NE(GameObject::Find("LoadingManager"), nullptr) << "the old scene stays while activation is held";

    held->SetAllowSceneActivation(true);
    engine.Step(0.02f);
    EXPECT_TRUE(held->IsDone());
    EXPECT_FLOAT_EQ(held->Progress(), 1.0f);
    EXPECT_EQ(GameObject::Find("LoadingManager"), nullptr);
    EXPECT_NE(GameObject::Find("GameManager"), nullptr);
    EXPECT_NE(GameObject::Find("Keeper"), nullptr) << "persistent objects survive";
    EXPECT_EQ(engine.Scenes().ActiveScene().BuildIndex(), 1);
}

TEST(Scenes, PreparationOverFramesReportsProgressBelow09) {
    Engine engine;
    engine.Scenes().Register(0, {"Loading", [] {}, {}});
    int calls = 0;
    // Reports more than all done on its last unfinished frame: still shown below 0.9.
    const float shares[] = {0.25f, 0.5f, 1.5f};
    engine.Scenes().Register(1, {"Game",
                                 [] { GameObject::Create("GameManager"); },
                                 {},
                                 [&](float& share) {
                                     // Calls 1 to 4 report 0.25, 0.5, 1.5 and 1.5. The min keeps
                                     // the fourth call, where calls is 3, inside the three-element
                                     // array.
                                     share = shares[std::min(calls, 2)];
                                     // Returns true on the fourth call, which is what marks
                                     // preparation as finished; the reported share alone does not.
                                     return ++calls == 4;
                                 }});
    engine.Scenes().LoadSceneNow(0);
    auto load = engine.Scenes().LoadSceneAsync(1);
    load->SetAllowSceneActivation(false);
    // Shares are scaled into the range below 0.9: 0.25 * 0.9 = 0.225 and 0.5 * 0.9 = 0.45.
    const float expected[] = {0.225f, 0.45f};
    for (float want : expected) {
        engine.Step(0.02f);
        EXPECT_FLOAT_EQ(load->Progress(), want);
    }
    engine.Step(0.02f);
    // The share of 1.5 would scale to 1.35. The two bounds pin the shown value just under 0.9, so
    // a caller waiting for exactly 0.9 is not released a frame early.
    EXPECT_LT(load->Progress(), 0.9f);
    EXPECT_GT(load->Progress(), 0.89f);
    engine.Step(0.02f);  // prepared: held at exactly 0.9
    EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
    EXPECT_EQ(engine.Scenes().ActiveScene().BuildIndex(), 0);
    load->SetAllowSceneActivation(true);
    engine.Step(0.02f);
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(engine.Scenes().ActiveScene().BuildIndex(), 1);
}

TEST(Scenes, LoadingRoutineReleasesActivationOnlyAt09) {
    Engine engine;
    engine.Scenes().Register(0, {"Loading", [] {}, {}});
    engine.Scenes().Register(1, {"Game", [] { GameObject::Create("GameManager"); }, {}});
    engine.Scenes().LoadSceneNow(0);
    auto* loader = GameObject::Create("Loader");
    // The routine runs on this object across the scene change. If the object were destroyed with
    // the old scene, the checks through l afterwards would use a dead component.
    engine.Scenes().DontDestroyOnLoad(*loader);
    auto* l = loader->AddComponent<Loader>();
    l->StartCoroutine(l->LoadAsyncGame(1));
    for (int i = 0; i < 6; ++i) engine.Step(0.02f);
    EXPECT_TRUE(l->allowedAtExactly09);
    EXPECT_TRUE(l->load->IsDone());
    // Stops the test before progressSeen[0] is read from an empty vector. Two samples are the
    // least possible: the 0.0 taken when the routine starts and the 0.9 that releases the load.
    ASSERT_GE(l->progressSeen.size(), 2u);
    EXPECT_FLOAT_EQ(l->progressSeen[0], 0.0f);
    for (float p : l->progressSeen) EXPECT_LE(p, 0.9f);
    EXPECT_NE(GameObject::Find("GameManager"), nullptr);
}

TEST(Scenes, UnknownIndexIsReportedAndLeavesSceneAlone) {
    Engine engine;
    engine.Scenes().Register(0, {"Loading", [] { GameObject::Create("Here"); }, {}});
    engine.Scenes().LoadSceneNow(0);
    auto load = engine.Scenes().LoadSceneAsync(7);
    // An index without a registered scene still gives a usable load object, already done, so a
    // caller looping on IsDone does not hang. The Step after it shows that no switch follows
    // later.
    EXPECT_TRUE(load->IsDone());
    engine.Step(0.02f);
    EXPECT_NE(GameObject::Find("Here"), nullptr);
}

TEST(Scenes, PersistentChildLeavesItsSceneTreeBehind) {
    Engine engine;
    engine.Scenes().Register(0, {"A",
                                 [] {
                                     auto* root = GameObject::Create("SceneRoot");
                                     root->transform().SetLocalPosition({1, 2, 0});
                                     auto* mgr = GameObject::Create("Manager", &root->transform());
                                     mgr->transform().SetLocalPosition({1, 0, 0});
                                     // Making a child persistent detaches it from its parent but
                                     // keeps its world position: root (1, 2, 0) plus local (1, 0,
                                     // 0) gives the (2, 2, 0) checked below.
                                     Engine::Current().Scenes().DontDestroyOnLoad(*mgr);
                                 },
                                 {}});
    engine.Scenes().Register(1, {"B", [] {}, {}});
    engine.Scenes().LoadSceneNow(0);
    GameObject* mgr = GameObject::Find("Manager");
    ASSERT_NE(mgr, nullptr);
    EXPECT_EQ(mgr->transform().Parent(), nullptr);
    EXPECT_EQ(mgr->transform().Position(), (Vec3{2, 2, 0}));
    engine.Scenes().LoadScene(1);
    engine.Step(0.02f);
    EXPECT_EQ(GameObject::Find("SceneRoot"), nullptr);
    // Comparing with the earlier pointer shows that the same object survived, not one created anew
    // under the same name.
    EXPECT_EQ(GameObject::Find("Manager"), mgr);
}

namespace {
// Not final, so a lookup for it must also accept derived types, while Leaf and Other can match
// only their exact type.
struct Base : Component {};
struct Leaf final : Base {};
struct Other final : Component {};
}  // namespace

// Final types are found by comparing the type, others by dynamic_cast: both answer alike.
TEST(ComponentLookup, FinalTypesAreFoundAsDynamicCastWouldFindThem) {
    Engine engine;
    GameObject* go = GameObject::Create("Holder");
    go->AddComponent<Base>();
    Leaf* leaf = go->AddComponent<Leaf>();
    // The plain Base was added first, so the lookup has to pass over a component that is not a
    // Leaf.
    EXPECT_EQ(go->GetComponent<Leaf>(), leaf);
    EXPECT_EQ(go->GetComponents<Base>().size(), 2u);  // the leaf is a Base too
    EXPECT_EQ(go->GetComponent<Other>(), nullptr);
    EXPECT_TRUE(go->GetComponents<Other>().empty());
    Other* other = go->AddComponent<Other>();
    EXPECT_EQ(go->GetComponents<Other>(), std::vector<Other*>{other});
    EXPECT_EQ(ComponentCast<Leaf>(static_cast<Component*>(other)), nullptr);
    EXPECT_EQ(ComponentCast<Leaf>(static_cast<Component*>(nullptr)), nullptr);
    // Takes effect without a Step, so leaf must not be used after this line.
    Object::DestroyImmediate(leaf);
    EXPECT_EQ(go->GetComponent<Leaf>(), nullptr);
}
