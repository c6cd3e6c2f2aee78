#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/assets/FieldConverters.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;
using namespace physics_test;

namespace {

class Bodies : public ::testing::Test {
protected:
    void SetUp() override { Physics2D::SetSettings(DefaultPhysicsSettings()); }
    Engine engine;
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(0.02f);
    }
};

TEST_F(Bodies, KinematicAnvilMadeDynamicFalls) {
    MakeBox("Ground", {0, -0.5f}, {10, 1});
    GameObject* anvil = MakeBox("Anvil", {0, 5}, {1, 1});
    Rigidbody2D* rb = AddBody(anvil, RigidbodyType2D::Kinematic);
    Frames(25);
    EXPECT_FLOAT_EQ(anvil->transform().Position().y, 5.0f);
    rb->SetBodyType(RigidbodyType2D::Dynamic);
    Frames(25);
    float y = anvil->transform().Position().y;
    // Half a second of free fall: about 1.2 units.
    EXPECT_LT(y, 4.0f);
    EXPECT_GT(y, 3.5f);
    EXPECT_LT(rb->Velocity().y, -4.0f);
    Frames(100);
    EXPECT_NEAR(anvil->transform().Position().y, 0.5f, 0.03f);
}

TEST_F(Bodies, FieldsWrittenDirectlyTakeEffect) {
    GameObject* a = MakeBox("A", {0, 5}, {1, 1});
    Rigidbody2D* rb = AddBody(a, RigidbodyType2D::Static);
    Frames(10);
    EXPECT_FLOAT_EQ(a->transform().Position().y, 5.0f);
    rb->bodyType = RigidbodyType2D::Dynamic;
    rb->gravityScale = 0.0f;
    Frames(10);
    EXPECT_FLOAT_EQ(a->transform().Position().y, 5.0f);
    rb->gravityScale = 2.0f;
    Frames(10);
    EXPECT_LT(a->transform().Position().y, 4.7f);
    // The shape follows its authored size too.
    a->GetComponent<BoxCollider2D>()->size = {4, 1};
    EXPECT_EQ(Physics2D::OverlapPoint({1.8f, a->transform().Position().y}), a->GetComponent<Collider2D>());
}

TEST_F(Bodies, ForceLastsOneStepImpulseIsInstant) {
    Physics2D::SetGravity({0, 0});
    GameObject* stone = MakeBox("Stone", {0, 0}, {1, 1});
    Rigidbody2D* rb = AddBody(stone, RigidbodyType2D::Dynamic);
    rb->SetMass(2.0f);
    rb->AddForce({10, 0});
    Frames(1);
    EXPECT_NEAR(rb->Velocity().x, 10.0f / 2.0f * 0.02f, 1e-5f);
    Frames(5);
    EXPECT_NEAR(rb->Velocity().x, 0.1f, 1e-5f);  // no further push
    rb->AddForce({0, 4}, ForceMode2D::Impulse);
    EXPECT_NEAR(rb->Velocity().y, 0.0f, 1e-6f);
    Frames(1);
    EXPECT_NEAR(rb->Velocity().y, 2.0f, 1e-5f);
    Physics2D::SetGravity(DefaultPhysicsSettings().gravity);
}

// Bodies come and go between steps (a static collider's own body among them); a push
// still reaches each body that is left and each one added, and none gone.
TEST_F(Bodies, BodiesAddedAndRemovedBetweenStepsArePushedWhileTheyLast) {
    Physics2D::SetGravity({0, 0});
    std::vector<Rigidbody2D*> bodies;
    for (int i = 0; i < 3; ++i) {
        MakeBox("Wall" + std::to_string(i), {static_cast<float>(i) * 3, 5}, {1, 1});
        bodies.push_back(AddBody(MakeBox("Stone" + std::to_string(i), {static_cast<float>(i) * 3, 0}, {1, 1}),
                                 RigidbodyType2D::Dynamic));
    }
    Frames(1);
    GameObject::DestroyImmediate(&bodies[1]->gameObject());  // nothing added in its place
    bodies[2]->AddForce({0, 1}, ForceMode2D::Impulse);
    Frames(1);
    EXPECT_NEAR(bodies[2]->Velocity().y, 1.0f, 1e-5f);
    GameObject::DestroyImmediate(bodies[0]);  // the body goes, its box stays as a static one
    bodies.push_back(AddBody(MakeBox("Late", {20, 0}, {1, 1}), RigidbodyType2D::Dynamic));
    for (size_t i : {2u, 3u}) bodies[i]->AddForce({0, 1}, ForceMode2D::Impulse);
    Frames(1);
    EXPECT_NEAR(bodies[2]->Velocity().y, 2.0f, 1e-5f);
    EXPECT_NEAR(bodies[3]->Velocity().y, 1.0f, 1e-5f);
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 0.1f).size(), 1u);  // the first stone's box
    Physics2D::SetGravity(DefaultPhysicsSettings().gravity);
}

TEST_F(Bodies, FreezeRotationAndMoveRotation) {
    Physics2D::SetGravity({0, 0});
    GameObject* iron = MakeBox("Iron", {0, 0}, {2, 0.2f});
    Rigidbody2D* rb = AddBody(iron, RigidbodyType2D::Kinematic);
    for (int i = 0; i < 10; ++i) {
        rb->MoveRotation(rb->Rotation() - 90.0f * 0.02f);
        Frames(1);
    }
    EXPECT_NEAR(rb->Rotation(), -18.0f, 1e-3f);
    EXPECT_NEAR(iron->transform().EulerAngles().z, 360.0f - 18.0f, 1e-2f);
    EXPECT_NEAR(rb->AngularVelocity(), 0.0f, 1e-4f);

    GameObject* dog = MakeBox("Dog", {5, 0}, {1, 1});
    Rigidbody2D* d = AddBody(dog, RigidbodyType2D::Dynamic);
    d->SetFreezeRotation(true);
    d->AddTorque(50.0f, ForceMode2D::Impulse);
    Frames(5);
    EXPECT_FLOAT_EQ(d->Rotation(), 0.0f);
    Physics2D::SetGravity(DefaultPhysicsSettings().gravity);
}

TEST_F(Bodies, BodyFollowsTransformMovedByCode) {
    GameObject* ball = MakeCircle("Ball", {0, 10}, 0.5f);
    Rigidbody2D* rb = AddBody(ball, RigidbodyType2D::Dynamic);
    Frames(10);
    ball->transform().SetPosition({20, 50, 0});
    Frames(1);
    EXPECT_NEAR(rb->Position().x, 20.0f, 1e-4f);
    EXPECT_GT(rb->Position().y, 49.0f);
    EXPECT_LT(rb->Position().y, 50.0f);
    // Kinematic MovePosition pushes a dynamic body out of the way and arrives exactly.
    Physics2D::SetGravity({0, 0});
    GameObject* pusher = MakeBox("Pusher", {-3, 0}, {1, 1});
    Rigidbody2D* k = AddBody(pusher, RigidbodyType2D::Kinematic);
    GameObject* crate = MakeBox("Crate", {-1.2f, 0}, {1, 1});
    Rigidbody2D* c = AddBody(crate, RigidbodyType2D::Dynamic);
    for (int i = 1; i <= 25; ++i) {
        k->MovePosition({-3.0f + 0.1f * i, 0});
        Frames(1);
    }
    EXPECT_NEAR(pusher->transform().Position().x, -0.5f, 1e-4f);
    EXPECT_GT(crate->transform().Position().x, 0.4f);
    EXPECT_GT(c->Velocity().x, 0.0f);
    Physics2D::SetGravity(DefaultPhysicsSettings().gravity);
}

TEST_F(Bodies, ChildCollidersJoinTheNearestBodyAndScaleApplies) {
    GameObject* root = GameObject::Create("Root");
    root->transform().SetLocalScale({2, 2, 1});
    GameObject* child = MakeBox("Child", {1, 0}, {1, 1}, false, &root->transform());
    Rigidbody2D* rb = AddBody(root, RigidbodyType2D::Kinematic);
    auto* col = child->GetComponent<Collider2D>();
    EXPECT_EQ(col->AttachedRigidbody(), rb);
    // Scaled by the parent: the child box spans x 0..2.
    EXPECT_TRUE(col->OverlapPoint({1.9f, 0}));
    rb->SetEnabled(false);
    EXPECT_EQ(col->AttachedRigidbody(), nullptr);
    EXPECT_TRUE(col->OverlapPoint({1.9f, 0}));
    rb->SetEnabled(true);
    EXPECT_EQ(col->AttachedRigidbody(), rb);
    root->transform().SetPosition({10, 0, 0});
    EXPECT_TRUE(Physics2D::OverlapPoint({11.9f, 0}) == col);
}

// A child collider moved against its body every frame: its shape follows, turned with the
// child, and a ball resting on it stays in contact without leaving and touching again.
TEST_F(Bodies, ChildCollidersMovedAgainstTheirBodyFollowAndKeepTheirContacts) {
    GameObject* root = GameObject::Create("Root");
    AddBody(root, RigidbodyType2D::Kinematic);
    GameObject* shelf = MakeBox("Shelf", {0, 0}, {4, 0.5f}, false, &root->transform());
    GameObject* tip = MakeCircle("Tip", {3, 3}, 0.2f, true, &root->transform());
    GameObject* ball = MakeCircle("Ball", {0, 0.6f}, 0.25f, false);
    AddBody(ball, RigidbodyType2D::Dynamic);
    std::vector<std::string> log;
    ball->AddComponent<Recorder>()->log = &log;
    Frames(30);
    ASSERT_EQ(Count(log, "Ball:CollisionEnter:Shelf"), 1u);
    for (int i = 1; i <= 30; ++i) {
        shelf->transform().SetLocalPosition({0.01f * float(i), 0, 0});
        tip->transform().SetLocalPosition({3 + 0.1f * float(i), 3, 0});
        Frames(1);
    }
    EXPECT_EQ(Count(log, "Ball:CollisionEnter:Shelf"), 1u);
    EXPECT_EQ(Count(log, "Ball:CollisionExit:Shelf"), 0u);
    EXPECT_TRUE(Physics2D::OverlapPoint({6, 3}) == tip->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({3, 3}), nullptr);
    // Turned a quarter: the 4 x 0.5 shelf now stands upright.
    shelf->transform().SetLocalPosition({10, 0, 0});
    shelf->transform().SetLocalRotation(Quat::Euler(0, 0, 90));
    auto* col = shelf->GetComponent<Collider2D>();
    EXPECT_TRUE(Physics2D::OverlapPoint({10, 1.9f}) == col);
    EXPECT_EQ(Physics2D::OverlapPoint({11.9f, 0}), nullptr);
}

TEST_F(Bodies, FieldsSetThroughTheRegistryBeforeAwakeAreUsed) {
    RegisterPhysicsTypes();
    RegisterPhysicsTypes();  // twice is fine
    const TypeInfo* box = TypeRegistry::Find("BoxCollider2D");
    const TypeInfo* rbType = TypeRegistry::Find("Rigidbody2D");
    ASSERT_TRUE(box && rbType);
    for (const char* f : {"size", "offset", "isTrigger"}) EXPECT_NE(box->FindField(f), nullptr) << f;
    for (const char* f : {"bodyType", "gravityScale", "freezeRotation", "mass"})
        EXPECT_NE(rbType->FindField(f), nullptr) << f;
    EXPECT_NE(TypeRegistry::Find("CircleCollider2D")->FindField("radius"), nullptr);
    EXPECT_NE(TypeRegistry::Find("PolygonCollider2D")->FindField("points"), nullptr);
    EXPECT_NE(TypeRegistry::Find("EdgeCollider2D")->FindField("points"), nullptr);
    // Every authored field can be read from prefab data, polygon paths included.
    for (const TypeInfo* t :
         {box, rbType, TypeRegistry::Find("PolygonCollider2D"), TypeRegistry::Find("EdgeCollider2D")})
        for (auto* info = t; info; info = info->base)
            for (const FieldInfo& f : info->fields) EXPECT_NE(FieldConverters::Find(f.type), nullptr) << f.name;
    {
        std::vector<std::vector<Vec2>> paths;
        FieldContext ctx;
        ASSERT_TRUE(FieldConverters::Read(*FieldConverters::Find(typeid(paths)),
                                          Json::parse("[[[0,0],[1,0],[0,1]],[[5,5],[6,5],[5,6]]]"), &paths, ctx));
        ASSERT_EQ(paths.size(), 2u);
        EXPECT_EQ(paths[1][2], (Vec2{5, 6}));
    }
    const EnumInfo* kinds = TypeRegistry::FindEnum(typeid(RigidbodyType2D));
    ASSERT_NE(kinds, nullptr);
    EXPECT_EQ(kinds->values.size(), 3u);

    // What the prefab loader does: build inactive, set fields by name, then activate.
    GameObject* go = GameObject::Create("Prefab");
    go->SetActive(false);
    Component* c = go->AddComponent(*box);
    *static_cast<Vec2*>(box->FindField("size")->address(*c)) = {3, 1};
    *static_cast<bool*>(box->FindField("isTrigger")->address(*c)) = true;
    Component* r = go->AddComponent(*rbType);
    kinds->set(rbType->FindField("bodyType")->address(*r), 2);
    go->SetActive(true);
    auto* col = static_cast<BoxCollider2D*>(c);
    EXPECT_TRUE(col->OverlapPoint({1.4f, 0}));
    EXPECT_EQ(Physics2D::OverlapCircleAll({1.4f, 0}, 0.01f).size(), 1u);
    EXPECT_EQ(static_cast<Rigidbody2D*>(r)->BodyType(), RigidbodyType2D::Static);
    EXPECT_TRUE(TypeRegistry::Call(*r, "SetGravityScale", 0.5f));
    EXPECT_FLOAT_EQ(static_cast<Rigidbody2D*>(r)->gravityScale, 0.5f);
}

// The world compares a collider's fields with what it built only after one of them was
// written. Each way of writing one (assignment, the registry's field address, as prefabs
// and animation clips write) is seen on the next query, with nothing else in the scene
// changing; writing the same value again counts no change.
TEST_F(Bodies, EveryWayOfWritingAFieldReachesTheWorld) {
    RegisterPhysicsTypes();
    GameObject* go = MakeBox("Box", {0, 0}, {1, 1});
    auto* col = go->GetComponent<BoxCollider2D>();
    Frames(3);
    ASSERT_EQ(Physics2D::OverlapPoint({1.2f, 0}), nullptr);

    col->size = {3, 1};  // assignment
    EXPECT_EQ(Physics2D::OverlapPoint({1.2f, 0}), col);
    const FieldInfo* size = TypeRegistry::Find("BoxCollider2D")->FindField("size");
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(size->type, std::type_index(typeid(Vec2)));  // read and written as a plain Vec2
    *static_cast<Vec2*>(size->address(*col)) = {1, 1};     // the registry's write
    EXPECT_EQ(Physics2D::OverlapPoint({1.2f, 0}), nullptr);
    Frames(2);
    const FieldInfo* offset = TypeRegistry::Find("BoxCollider2D")->FindField("offset");
    ASSERT_NE(offset, nullptr);
    *static_cast<Vec2*>(offset->address(*col)) = {1.2f, 0};
    Frames(1);
    EXPECT_EQ(Physics2D::OverlapPoint({1.2f, 0}), col);

    const uint64_t before = PhysicsFieldChanges::Count();
    col->size = Vec2{1, 1};
    col->friction = col->friction;
    EXPECT_EQ(PhysicsFieldChanges::Count(), before);
    col->friction = 0.9f;
    EXPECT_GT(PhysicsFieldChanges::Count(), before);
}

// A sync with nothing changed returns at once; what it must still see: a parent the
// collider was put under after it joined the world, moved later, and a layer change.
TEST_F(Bodies, MovesOfNewParentsAndLayerChangesReachAResyncedWorld) {
    GameObject* box = MakeBox("Box", {0, 0}, {1, 1});
    Frames(2);
    GameObject* holder = GameObject::Create("Holder");
    box->transform().SetParent(&holder->transform());
    Frames(2);
    ASSERT_EQ(Physics2D::OverlapPoint({0, 0}), box->GetComponent<Collider2D>());
    holder->transform().SetPosition({5, 0, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), box->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    GameObject* outer = GameObject::Create("Outer");
    holder->transform().SetParent(&outer->transform());
    Frames(1);
    outer->transform().SetPosition({0, 3, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({5, 3}), box->GetComponent<Collider2D>());

    // Layers decide contacts: moved to a layer that ignores the other's, the contact ends.
    GameObject* tip = MakeCircle("Tip", {5, 3}, 0.2f, true);
    AddBody(tip, RigidbodyType2D::Kinematic);
    std::vector<std::string> log;
    auto* r = box->AddComponent<Recorder>();
    r->log = &log;
    Physics2D::IgnoreLayerCollision(0, 9);
    Frames(2);
    EXPECT_EQ(Count(log, "Box:TriggerEnter:Tip"), 1u);
    tip->SetLayer(9);
    Frames(2);
    EXPECT_EQ(Count(log, "Box:TriggerExit:Tip"), 1u);
    Physics2D::IgnoreLayerCollision(0, 9, false);
}

// Same scene, same inputs: positions equal to the bit, step for step, and the same events.
std::vector<float> RunPile(std::vector<std::string>& events) {
    Engine e;
    Physics2D::SetSettings(DefaultPhysicsSettings());
    auto bodies = BuildPile(60);
    for (auto* rb : bodies) {
        auto* r = rb->gameObject().AddComponent<Recorder>();
        r->log = &events;
    }
    std::vector<float> trace;
    for (int i = 0; i < 120; ++i) {
        if (i == 30) bodies[7]->AddForce({0, 300}, ForceMode2D::Impulse);
        e.Step(0.02f);
        for (auto* rb : bodies) {
            trace.push_back(rb->Position().x);
            trace.push_back(rb->Position().y);
            trace.push_back(rb->Rotation());
        }
    }
    return trace;
}

TEST(PhysicsDeterminism, TwoIdenticalRunsMatchStepForStep) {
    std::vector<std::string> ea, eb;
    std::vector<float> a = RunPile(ea);
    std::vector<float> b = RunPile(eb);
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
    EXPECT_EQ(ea, eb);
    EXPECT_FALSE(ea.empty());
}

}  // namespace

TEST(RigidbodyWithoutCollider, SwitchedToDynamicFallsUnderGravity) {
    engine::Engine e;
    auto* go = engine::GameObject::Create("Anvil");
    auto* rb = go->AddComponent<engine::Rigidbody2D>();
    rb->SetBodyType(engine::RigidbodyType2D::Static);
    e.Step(0.02f);
    rb->SetBodyType(engine::RigidbodyType2D::Dynamic);
    for (int i = 0; i < 50; ++i) e.Step(0.02f);
    EXPECT_LT(go->transform().Position().y, -0.5f);
}

// A collider put under a body's object joins that body and moves with it; taken out again,
// it is static where it stands. Moving it under the same parent keeps its body.
TEST_F(Bodies, CollidersPutUnderAnotherParentChangeTheirBody) {
    GameObject* cart = GameObject::Create("Cart");
    Rigidbody2D* rb = AddBody(cart, RigidbodyType2D::Kinematic);
    GameObject* crate = MakeBox("Crate", {5, 0}, {1, 1});
    auto* col = crate->GetComponent<Collider2D>();
    Frames(1);
    EXPECT_EQ(col->AttachedRigidbody(), nullptr);
    crate->transform().SetParent(&cart->transform());
    Frames(1);
    EXPECT_EQ(col->AttachedRigidbody(), rb);
    crate->transform().SetLocalPosition({6, 0, 0});
    Frames(1);
    EXPECT_EQ(col->AttachedRigidbody(), rb);
    cart->transform().SetPosition({10, 0, 0});
    Frames(1);
    EXPECT_TRUE(Physics2D::OverlapPoint({16, 0}) == col);
    crate->transform().SetParent(nullptr);
    Frames(1);
    EXPECT_EQ(col->AttachedRigidbody(), nullptr);
    cart->transform().SetPosition({0, 0, 0});
    Frames(1);
    EXPECT_TRUE(Physics2D::OverlapPoint({16, 0}) == col);
}

// A body whose own colliders did not change is passed over by the sync unless it holds
// colliders on other transforms: a child collider moved alone must still follow, however
// it joined its body (added under it, adopted by a body added later, re-parented to
// another body) and after its body's own collider left and came back.
TEST_F(Bodies, ChildCollidersMovedAloneFollowHoweverTheyJoinedTheirBody) {
    GameObject* cart = MakeBox("Cart", {0, 0}, {1, 1});
    GameObject* arm = MakeBox("Arm", {3, 0}, {0.5f, 0.5f}, false, &cart->transform());
    auto* armCol = arm->GetComponent<Collider2D>();
    Frames(1);
    Rigidbody2D* cartBody = AddBody(cart, RigidbodyType2D::Kinematic);  // adopts both
    GameObject* truck = MakeBox("Truck", {0, 20}, {1, 1});
    AddBody(truck, RigidbodyType2D::Kinematic);
    Frames(1);
    ASSERT_EQ(armCol->AttachedRigidbody(), cartBody);
    float x = 3;
    auto moveArm = [&] {
        x += 1;
        arm->transform().SetLocalPosition({x, 0, 0});
        Frames(1);
        return Physics2D::OverlapPoint(
                   {x + arm->transform().Parent()->Position().x, arm->transform().Parent()->Position().y}) == armCol;
    };
    EXPECT_TRUE(moveArm()) << "adopted by a body added later";
    cart->GetComponent<BoxCollider2D>()->SetEnabled(false);
    EXPECT_TRUE(moveArm()) << "its body's own collider gone";
    cart->GetComponent<BoxCollider2D>()->SetEnabled(true);
    EXPECT_TRUE(moveArm()) << "its body's own collider back";
    arm->transform().SetParent(&truck->transform(), false);
    Frames(1);
    ASSERT_NE(armCol->AttachedRigidbody(), cartBody);
    EXPECT_TRUE(moveArm()) << "re-parented to another body";
    armCol->SetEnabled(false);
    armCol->SetEnabled(true);
    EXPECT_TRUE(moveArm()) << "removed and added again";
}
