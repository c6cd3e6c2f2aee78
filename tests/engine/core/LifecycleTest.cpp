/*
 * Steps an Engine by hand with chosen frame lengths and checks which component hooks run, in what
 * order and in which frame. Probe components append a line to the shared g_log for each hook.
 * Tests compare the log with an expected list and clear it between stages, so each comparison
 * covers just the calls since the last clear. Creation, activation and enabling act at once, while
 * Start, the frame calls and the carrying out of Destroy need an Engine::Step. The last test
 * applies the same idea to engine systems, counting updates instead of logging.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {

// Shared by all probes, so entries from different objects interleave in true call order. Comparing
// the whole vector also catches a hook that ran when it should not have, which separate checks for
// expected entries would miss.
std::vector<std::string> g_log;

struct Probe : Component {
    std::string id;
    explicit Probe(std::string n = "p") : id(std::move(n)) {}
    void Awake() override { g_log.push_back(id + ".Awake"); }
    void OnEnable() override { g_log.push_back(id + ".OnEnable"); }
    void Start() override { g_log.push_back(id + ".Start"); }
    void FixedUpdate() override { g_log.push_back(id + ".FixedUpdate"); }
    void Update() override { g_log.push_back(id + ".Update"); }
    void LateUpdate() override { g_log.push_back(id + ".LateUpdate"); }
    void OnDisable() override { g_log.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(id + ".OnDestroy"); }
};

// Only Update: must not be put on the fixed or late lists.
struct UpdateOnly : Component {
    // Counted on the component rather than logged, so the test can read it through the pointer
    // that AddComponent returned.
    int updates = 0;
    void Update() override { ++updates; }
};

class Lifecycle : public ::testing::Test {
protected:
    // The log outlives a test, while gtest builds a new fixture, and with it a new engine, for
    // each one. Without the clear, entries from an earlier test would lead the next comparison.
    void SetUp() override { g_log.clear(); }
    Engine engine;
};

}  // namespace

TEST_F(Lifecycle, HooksRunInDocumentedOrderFrameByFrame) {
    auto* go = GameObject::Create("A");
    go->AddComponent<Probe>("a");
    // Creation wakes and enables at once; Start waits for the next frame.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    g_log.clear();

    // 0.02 s frame: exactly one fixed step.
    engine.Step(0.02f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    g_log.clear();

    // 0.01 s frame: no fixed step; the next 0.01 s frame completes one.
    engine.Step(0.01f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Update", "a.LateUpdate"}));
    g_log.clear();
    engine.Step(0.01f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    g_log.clear();

    Object::Destroy(go);
    EXPECT_TRUE(g_log.empty()) << "destruction is deferred to the end of the frame";
    // After the previous frame the fixed-step time is used up, and 0.01 s is only half a step, so
    // FixedUpdate would not be due here anyway. The missing Update and LateUpdate are what show
    // that the component is skipped.
    engine.Step(0.01f);
    // A doomed component gets no more frame calls, only its farewell.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
}

TEST_F(Lifecycle, InactiveObjectsWakeOnFirstActivationAndGetNoFrameCalls) {
    auto* parent = GameObject::Create("P");
    parent->SetActive(false);
    // The child's own active flag stays true; only the inactive parent holds it back. That is why
    // ActiveSelf and ActiveInHierarchy differ below, and why adding the probe does not wake it
    // yet.
    auto* child = GameObject::Create("C", &parent->transform());
    child->AddComponent<Probe>("c");
    engine.Step(0.02f);
    EXPECT_TRUE(g_log.empty());
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());

    parent->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    g_log.clear();
    // No frame runs between these two calls, so Start is still pending here. Both hooks must
    // therefore come straight from SetActive.
    parent->SetActive(false);
    parent->SetActive(true);
    // Reactivation enables again but never wakes or starts twice.
    EXPECT_EQ(g_log, (std::vector<std::string>{"c.OnDisable", "c.OnEnable"}));
    g_log.clear();
    engine.Step(0.02f);
    engine.Step(0.02f);
    // Counts are used because two frames also log FixedUpdate and LateUpdate entries. One Start
    // against two Updates shows that the pending Start survived the off and on switch and ran
    // once.
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "c.Start"), 1);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "c.Update"), 2);
}

TEST_F(Lifecycle, DisabledComponentSkipsFrameCallsAndStartWaitsForEnable) {
    auto* go = GameObject::Create("A");
    auto* p = go->AddComponent<Probe>("a");
    p->SetEnabled(false);
    // Drops the Awake and OnEnable from AddComponent and whatever disabling logged, so the next
    // check sees only what the frame itself does.
    g_log.clear();
    engine.Step(0.02f);
    EXPECT_TRUE(g_log.empty());
    // The log is not cleared after this call, so the expected list starts with the OnEnable it
    // causes and goes on with the frame. Start was never used up by the frame spent disabled, so
    // it comes now, ahead of the first FixedUpdate.
    p->SetEnabled(true);
    engine.Step(0.02f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, ComponentsAddedDuringUpdateStartNextFrame) {
    struct Spawner : Component {
        bool done = false;
        void Update() override {
            // Update comes round every frame. Without this guard the second Step would create
            // another B and put an extra Awake and OnEnable into the log.
            if (done) return;
            done = true;
            GameObject::Create("B")->AddComponent<Probe>("b");
        }
    };
    GameObject::Create("A")->AddComponent<Spawner>();
    engine.Step(0.02f);
    // B is created in the middle of the frame, before the LateUpdate phase, yet b.LateUpdate is
    // absent: a new component joins none of the remaining phases of that frame. The spawner itself
    // logs nothing.
    EXPECT_EQ(g_log, (std::vector<std::string>{"b.Awake", "b.OnEnable"}));
    g_log.clear();
    engine.Step(0.02f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"b.Start", "b.FixedUpdate", "b.Update", "b.LateUpdate"}));
}

TEST_F(Lifecycle, OnlyOverriddenHooksAreCalled) {
    auto* u = GameObject::Create("U")->AddComponent<UpdateOnly>();
    // The value is compared as a whole, so reporting even one hook beyond Update would fail.
    EXPECT_EQ(u->Hooks(), kHookUpdate);
    engine.Step(0.02f);
    engine.Step(0.02f);
    EXPECT_EQ(u->updates, 2);
}

TEST_F(Lifecycle, DestroyIsDeferredAndHandlesEmptyAfterwards) {
    auto* parent = GameObject::Create("P");
    auto* child = GameObject::Create("C", &parent->transform());
    auto* probe = child->AddComponent<Probe>("c");
    Ref<GameObject> parentRef = parent;
    Ref<GameObject> childRef = child;
    Ref<Probe> probeRef = probe;

    Object::Destroy(parent);
    // Still there until the end of the frame, but no longer "live".
    EXPECT_EQ(parentRef.Get(), parent);
    // Destroying the parent dooms the whole subtree at once: the child and its component stop
    // being live although only the parent was passed to Destroy. Get still returns the pointer
    // until the frame ends, so code that must ignore doomed objects has to ask Live.
    EXPECT_EQ(childRef.Live(), nullptr);
    EXPECT_EQ(probeRef.Live(), nullptr);
    EXPECT_EQ(GameObject::Find("P"), nullptr);
    engine.Step(0.02f);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(probeRef);

    // A reused slot does not revive an old handle.
    auto* fresh = GameObject::Create("New");
    EXPECT_FALSE(childRef);
    EXPECT_TRUE(Ref<GameObject>(fresh));
}

TEST_F(Lifecycle, DestroyWithDelayWaitsGameTime) {
    auto* go = GameObject::Create("A");
    Ref<GameObject> ref = go;
    Object::Destroy(go, 0.5f);
    // Takes game time to about 0.45 s, short of the 0.5 s delay. The next run ends near 0.55 s,
    // past it.
    engine.Run(0.45, 0.05f);
    EXPECT_TRUE(ref);
    engine.Run(0.1, 0.05f);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, DestroyInsideOnDestroyOfAnotherIsHandledInTheSameFrame) {
    struct Chain : Component {
        Ref<GameObject> next;
        // Runs while the engine is already carrying out destruction. The single Step below must
        // remove both objects, so that pass has to pick up requests made during it.
        void OnDestroy() override { Object::Destroy(next.Get()); }
    };
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B");
    a->AddComponent<Chain>()->next = b;
    Ref<GameObject> rb = b;
    Object::Destroy(a);
    engine.Step(0.02f);
    EXPECT_FALSE(rb);
}

TEST_F(Lifecycle, ComponentDestroyedAloneLeavesObject) {
    auto* go = GameObject::Create("A");
    auto* p = go->AddComponent<Probe>("a");
    Object::Destroy(p);
    engine.Step(0.02f);
    EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
    EXPECT_NE(GameObject::Find("A"), nullptr);
    // Only the last entry is checked because the log still holds the Awake and OnEnable from
    // creation.
    EXPECT_EQ(g_log.back(), "a.OnDestroy");
}

namespace {
struct LateSystem : EngineSystem {
    int updates = 0;
    void Update() override { ++updates; }
};
struct SpawningSystem : EngineSystem {
    void Update() override {
        // Update runs each frame, so the lookup keeps a second LateSystem from being added.
        if (!Engine::Current().GetSystem<LateSystem>()) Engine::Current().AddSystem<LateSystem>();
    }
};
}  // namespace

TEST(EngineSystems, SystemAddedWhileSystemsRunJoinsAfterTheRound) {
    Engine engine;
    engine.AddSystem<SpawningSystem>();
    engine.Step(0.02f);
    auto* late = engine.GetSystem<LateSystem>();
    ASSERT_NE(late, nullptr);
    // Added during the first round, the system is already found by GetSystem but gets its first
    // Update in the second frame.
    EXPECT_EQ(late->updates, 0);
    engine.Step(0.02f);
    EXPECT_EQ(late->updates, 1);
    EXPECT_EQ(engine.GetSystem<LateSystem>(), late) << "found while waiting, so it is made only once";
}
