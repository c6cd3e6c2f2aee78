/*
 * Checks that pooled objects are reused correctly and that callback lists run their entries in
 * order. The pool tests spawn from a template that counts its builds, so a recycled instance can
 * be told from a new one, and a component counts its hooks to show which ones reuse repeats. The
 * callback test mixes lambdas with calls given by type and method name, which need the type
 * registered first, and invokes the list before and after the target is destroyed.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/CallbackList.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/TypeRegistry.h"

using namespace engine;

namespace {
struct Counter : Component {
    int awakes = 0, enables = 0, starts = 0;
    void Awake() override { ++awakes; }
    void OnEnable() override { ++enables; }
    void Start() override { ++starts; }
};

struct CodeTemplate : ObjectTemplate {
    std::string name = "VFX_Hit";
    // Mutable because Instantiate is const. It rises only on a real build, so an unchanged value
    // after a Spawn means that a free instance was handed out.
    mutable int built = 0;
    const std::string& TemplateName() const override { return name; }
    GameObject* Instantiate(Transform* parent, Vec3 pos, Quat rot) const override {
        ++built;
        auto* go = GameObject::Create(name, parent);
        go->transform().SetLocalPosition(pos);
        go->transform().SetLocalRotation(rot);
        go->AddComponent<Counter>();
        return go;
    }
};

struct Door : Component {
    int moves = 0;
    float lastArg = 0;
    std::string said;
    // The three methods cover the argument forms the authored calls use below: none, a float and a
    // string.
    void Move() { ++moves; }
    void MoveBy(float v) { lastArg = v; }
    void Say(std::string s) { said = std::move(s); }
};
}  // namespace

TEST(ObjectPool, RecycledInstanceIsReusedAndEnabledAgainNotStartedAgain) {
    Engine engine;
    CodeTemplate tmpl;
    auto* parent = GameObject::Create("Level");
    GameObject* a = engine.Pool().Spawn(tmpl, &parent->transform(), {1, 2, 0}, Quat::Identity());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->transform().Parent(), &parent->transform());
    EXPECT_EQ(a->transform().LocalPosition(), (Vec3{1, 2, 0}));
    // Lets Start run before recycling. Otherwise it would still be pending, and the final count of
    // 1 would not show that reuse leaves it alone.
    engine.Step(0.02f);

    engine.Pool().Recycle(a);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_EQ(engine.Pool().FreeCount(tmpl), 1u);
    GameObject* b = engine.Pool().Spawn(tmpl, nullptr, {5, 0, 0}, Quat::Identity());
    engine.Step(0.02f);
    EXPECT_EQ(a, b);
    EXPECT_EQ(tmpl.built, 1);
    EXPECT_TRUE(b->ActiveInHierarchy());
    EXPECT_EQ(b->transform().Parent(), nullptr);
    auto* c = b->GetComponent<Counter>();
    EXPECT_EQ(c->awakes, 1);
    // One enable from the first spawn and one from the reuse, while Awake and Start stay at 1.
    EXPECT_EQ(c->enables, 2);
    EXPECT_EQ(c->starts, 1);

    // Two live instances at once need two builds.
    engine.Pool().Spawn(tmpl);
    EXPECT_EQ(tmpl.built, 2);
}

TEST(ObjectPool, InstanceDestroyedWithItsParentIsNotReused) {
    Engine engine;
    CodeTemplate tmpl;
    auto* level = GameObject::Create("Level");
    GameObject* a = engine.Pool().Spawn(tmpl, &level->transform());
    engine.Pool().Recycle(a);
    Object::Destroy(level);
    engine.Step(0.02f);
    // The recycled instance went down with the level, so the pool must not count or hand out an
    // entry whose object is gone. The next Spawn builds a second one.
    EXPECT_EQ(engine.Pool().FreeCount(tmpl), 0u);
    EXPECT_NE(engine.Pool().Spawn(tmpl), nullptr);
    EXPECT_EQ(tmpl.built, 2);
}

TEST(CallbackList, CodeAndAuthoredEntriesRunInOrderAndSkipWhatIsGone) {
    Engine engine;
    RegisterCoreTypes();
    // Authored calls carry type and method names as strings, so these registered names must match
    // the ones used in the calls.
    TypeRegistry::Register<Door>("Door")
        .Base<Component>()
        .Method("Move", &Door::Move)
        .Method("MoveBy", &Door::MoveBy)
        .Method("Say", &Door::Say);
    auto* go = GameObject::Create("Door");
    auto* door = go->AddComponent<Door>();
    go->SetActive(false);  // authored calls reach inactive targets too

    std::vector<int> order;
    CallbackList list;
    list.Add([&] { order.push_back(1); });
    list.Add(AuthoredCall{go, "Door", "Move", {}});
    list.Add(AuthoredCall{go, "Door", "MoveBy", 2.5f});
    list.Add(AuthoredCall{go, "Door", "Say", std::string("open")});
    // An unknown method, and an unknown type in the next entry, must not stop the list: the lambda
    // added after them still has to push 2.
    list.Add(AuthoredCall{go, "Door", "NoSuchOperation", {}});
    list.Add(AuthoredCall{go, "NoSuchType", "Move", {}});
    list.Add([&] { order.push_back(2); });
    list.Invoke();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(door->moves, 1);
    EXPECT_FLOAT_EQ(door->lastArg, 2.5f);
    EXPECT_EQ(door->said, "open");

    Object::Destroy(go);
    engine.Step(0.02f);
    list.Invoke();  // target gone: skipped quietly
    // Each of the two Invoke calls pushed 1 and 2, so the lambdas kept running although the
    // authored entries between them had lost their target.
    EXPECT_EQ(order.size(), 4u);

    CallbackList empty;
    empty.Invoke();
    InvokeIfAny(nullptr);
}
