#include <gtest/gtest.h>

#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"

using namespace engine;
using namespace physics_test;

namespace {

class Contacts : public ::testing::Test {
protected:
    void SetUp() override { Physics2D::SetSettings(DefaultPhysicsSettings()); }
    Engine engine;
    std::vector<std::string> log;
    Recorder* Record(GameObject* go) {
        auto* r = go->AddComponent<Recorder>();
        r->log = &log;
        return r;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(0.02f);
    }
};

// How the nose tip is set up: the collider is moved only through its transform.
struct NoseCase {
    const char* name;
    bool noseBody;     // the tip has its own kinematic body
    bool rootBody;     // the dog root has a body (the tip's collider joins it)
    bool rootDynamic;  // that body is dynamic, without gravity
    bool noseTrigger;
};

class NoseTip : public Contacts, public ::testing::WithParamInterface<NoseCase> {};

TEST_P(NoseTip, TransformMovedTipTouchesStaticTriggerAndStaticWall) {
    const NoseCase& c = GetParam();
    GameObject* dog = GameObject::Create("Dog");
    if (c.rootBody) {
        Rigidbody2D* rb = AddBody(dog, c.rootDynamic ? RigidbodyType2D::Dynamic : RigidbodyType2D::Kinematic);
        rb->SetGravityScale(0);
    }
    GameObject* tip = MakeCircle("Tip", {0, 0}, 0.1f, c.noseTrigger, &dog->transform());
    tip->SetTag("Player");
    if (c.noseBody) AddBody(tip, RigidbodyType2D::Kinematic);
    Record(dog);
    Record(tip);
    GameObject* candy = MakeBox("Candy", {2, 0}, {0.5f, 0.5f}, true);
    Record(candy);
    GameObject* wall = MakeBox("Wall", {4, 0}, {1, 4}, false);
    Record(wall);

    // The dog's per-frame step: the tip advances along x by setting its local position.
    for (int i = 1; i <= 40; ++i) {
        tip->transform().SetLocalPosition({i * 0.1f, 0, 0});
        Frames(1);
    }
    const bool trigger = c.noseTrigger;
    // Candy (a static trigger) saw the tip come and go, and the tip saw the candy.
    EXPECT_EQ(Count(log, "Candy:TriggerEnter:Tip"), 1u);
    EXPECT_EQ(Count(log, "Candy:TriggerExit:Tip"), 1u);
    EXPECT_EQ(Count(log, "Tip:TriggerEnter:Candy"), 1u);
    EXPECT_GT(Count(log, "Candy:TriggerStay:Tip"), 0u);
    EXPECT_LT(IndexOf(log, "Candy:TriggerEnter:Tip"), IndexOf(log, "Candy:TriggerExit:Tip"));
    // The wall (static solid) is reached at x = 3.4 and never left.
    const std::string wallEnter = trigger ? "Wall:TriggerEnter:Tip" : "Wall:CollisionEnter:Tip";
    EXPECT_EQ(Count(log, wallEnter), 1u);
    EXPECT_EQ(Count(log, trigger ? "Tip:TriggerEnter:Wall" : "Tip:CollisionEnter:Wall"), 1u);
    EXPECT_EQ(Count(log, trigger ? "Wall:TriggerExit:Tip" : "Wall:CollisionExit:Tip"), 0u);
    EXPECT_LT(IndexOf(log, "Candy:TriggerExit:Tip"), IndexOf(log, wallEnter));
    // The tip sits on a child: the body's object hears it too when the tip has no body of its own.
    bool rootHears = c.rootBody && !c.noseBody;
    EXPECT_EQ(Count(log, "Dog:TriggerEnter:Candy"), rootHears ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Bodies, NoseTip,
                         ::testing::Values(NoseCase{"NoBody", false, false, false, true},
                                           NoseCase{"OwnKinematic", true, false, false, true},
                                           NoseCase{"RootKinematic", false, true, false, true},
                                           NoseCase{"RootDynamic", false, true, true, true},
                                           NoseCase{"SolidTipNoBody", false, false, false, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Contacts, FallingBodyCrossesTriggerAndLandsWithContactData) {
    GameObject* zone = MakeBox("Zone", {0, 3}, {4, 1}, true);
    Record(zone);
    GameObject* ground = MakeBox("Ground", {0, -0.5f}, {10, 1});
    ground->SetTag("Floor");
    Recorder* groundRec = Record(ground);
    // The ball's collider sits on a child: the body's object hears the contacts too.
    GameObject* ball = GameObject::Create("Ball");
    ball->transform().SetPosition({0, 6, 0});
    AddBody(ball, RigidbodyType2D::Dynamic);
    Recorder* ballRec = Record(ball);
    GameObject* shell = MakeCircle("Shell", {0, 6}, 0.25f, false, &ball->transform());
    Recorder* shellRec = Record(shell);

    Frames(150);
    EXPECT_EQ(Count(log, "Zone:TriggerEnter:Shell"), 1u);
    EXPECT_EQ(Count(log, "Zone:TriggerExit:Shell"), 1u);
    EXPECT_EQ(Count(log, "Shell:TriggerEnter:Zone"), 1u);
    EXPECT_EQ(Count(log, "Ball:TriggerEnter:Zone"), 1u);
    EXPECT_EQ(Count(log, "Ground:CollisionEnter:Shell"), 1u);
    ASSERT_EQ(shellRec->collisions.size(), 1u);
    ASSERT_EQ(ballRec->collisions.size(), 1u);
    const Collision2D& hit = shellRec->collisions[0];
    EXPECT_TRUE(hit.collider->CompareTag("Floor"));
    EXPECT_EQ(&hit.otherCollider->gameObject(), shell);
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.otherRigidbody, ball->GetComponent<Rigidbody2D>());
    ASSERT_FALSE(hit.contacts.empty());
    EXPECT_NEAR(hit.contacts[0].normal.y, 1.0f, 1e-3f);  // from the ground toward the ball
    EXPECT_NEAR(hit.contacts[0].point.y, 0.0f, 0.05f);
    EXPECT_GT(hit.relativeVelocity.y, 5.0f);  // the ground rises toward a falling ball
    ASSERT_EQ(groundRec->collisions.size(), 1u);
    EXPECT_NEAR(groundRec->collisions[0].contacts[0].normal.y, -1.0f, 1e-3f);
    // The body moved its transform and rests on the ground.
    EXPECT_NEAR(ball->transform().Position().y, 0.25f, 0.03f);
}

TEST_F(Contacts, DisabledColliderReportsNothingAndQueriesSkipIt) {
    GameObject* tip = MakeCircle("Tip", {0, 0}, 0.1f, true);
    Record(tip);
    GameObject* candy = MakeBox("Candy", {1, 0}, {0.5f, 0.5f}, true);
    Record(candy);
    candy->GetComponent<Collider2D>()->SetEnabled(false);
    for (int i = 1; i <= 20; ++i) {
        tip->transform().SetPosition({i * 0.1f, 0, 0});
        Frames(1);
    }
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(Physics2D::OverlapCircleAll({1, 0}, 0.5f).empty());
    EXPECT_FALSE(Physics2D::Raycast({1, 5}, {0, -1}));
}

TEST_F(Contacts, DoorDisabledUnderRestingBodyEndsContactAtOnceAndBodyFalls) {
    GameObject* door = MakeBox("Door", {0, 0}, {4, 0.5f});
    Record(door);
    GameObject* ground = MakeBox("Ground", {0, -5}, {10, 1});
    (void)ground;
    GameObject* stone = MakeBox("Stone", {0, 1}, {0.5f, 0.5f});
    AddBody(stone, RigidbodyType2D::Dynamic);
    Record(stone);
    Frames(200);  // long enough for the stone to fall asleep on the door
    ASSERT_EQ(Count(log, "Stone:CollisionEnter:Door"), 1u);
    ASSERT_FALSE(stone->GetComponent<Rigidbody2D>()->IsAwake());
    float restY = stone->transform().Position().y;

    door->GetComponent<Collider2D>()->SetEnabled(false);
    // Exits arrive inside the call, while both objects are still whole.
    EXPECT_EQ(Count(log, "Stone:CollisionExit:Door"), 1u);
    EXPECT_EQ(Count(log, "Door:CollisionExit:Stone"), 1u);
    Frames(100);
    EXPECT_LT(stone->transform().Position().y, restY - 3.0f);
    EXPECT_EQ(Count(log, "Stone:CollisionEnter:Ground"), 1u);
    EXPECT_EQ(Count(log, "Stone:CollisionEnter:Door"), 1u);
}

// Destroys its own object (and optionally another) on the first trigger contact.
struct Bomb : Component {
    GameObject* alsoDestroy = nullptr;
    int* calls = nullptr;
    void OnTriggerEnter2D(Collider2D*) override {
        ++*calls;
        Object::Destroy(&gameObject());
        if (alsoDestroy) Object::Destroy(alsoDestroy);
    }
};

TEST_F(Contacts, DestroyInsideCallbackIsSafeAndLaterContactsOfTheBatchAreSkipped) {
    // The tip enters three triggers in the same step; the first to hear destroys itself and
    // the third, so the third never hears anything, and nothing dangles at frame end.
    GameObject* tip = MakeCircle("Tip", {-5, 0}, 0.6f, true);
    Record(tip);
    GameObject* a = MakeBox("A", {0, 0.3f}, {0.2f, 0.2f}, true);
    GameObject* b = MakeBox("B", {0, 0}, {0.2f, 0.2f}, true);
    GameObject* c = MakeBox("C", {0, -0.3f}, {0.2f, 0.2f}, true);
    int calls[3] = {0, 0, 0};
    auto* ba = a->AddComponent<Bomb>();
    ba->calls = &calls[0];
    b->AddComponent<Bomb>()->calls = &calls[1];
    c->AddComponent<Bomb>()->calls = &calls[2];
    ba->alsoDestroy = c;
    Ref<GameObject> ra = a, rb = b, rc = c;
    Frames(1);
    tip->transform().SetPosition({0, 0, 0});
    Frames(1);
    EXPECT_EQ(calls[0], 1);
    EXPECT_EQ(calls[1], 1);
    EXPECT_EQ(calls[2], 0);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rb);
    EXPECT_FALSE(rc);
    // Deleted objects leave without exits to the tip's side being delivered from dead objects.
    Frames(3);
    EXPECT_EQ(Count(log, "Tip:TriggerEnter:C"), 0u);
    EXPECT_EQ(PhysicsWorld::Get().ColliderCount(), 1);
}

TEST_F(Contacts, DestroyedTouchingObjectSendsExitToTheSurvivor) {
    GameObject* tip = MakeCircle("Tip", {0, 0}, 0.2f, true);
    Record(tip);
    GameObject* candy = MakeBox("Candy", {0.1f, 0}, {0.5f, 0.5f}, true);
    tip->transform().SetPosition({0.05f, 0, 0});
    Frames(2);
    ASSERT_EQ(Count(log, "Tip:TriggerEnter:Candy"), 1u);
    Object::Destroy(candy);
    Frames(1);
    EXPECT_EQ(Count(log, "Tip:TriggerExit:Candy"), 1u);
    Frames(2);
    EXPECT_EQ(Count(log, "Tip:TriggerExit:Candy"), 1u);
}

TEST_F(Contacts, CollisionMatrixKeepsIgnoredLayersApart) {
    PhysicsSettings s = DefaultPhysicsSettings();
    s.SetLayersCollide(8, 9, false);
    Physics2D::SetSettings(s);
    GameObject* ground = MakeBox("Ground", {0, -0.5f}, {10, 1});
    ground->SetLayer(8);
    GameObject* ball = MakeCircle("Ball", {0, 1}, 0.25f);
    ball->SetLayer(9);
    AddBody(ball, RigidbodyType2D::Dynamic);
    Record(ball);
    Frames(50);
    EXPECT_TRUE(log.empty());
    EXPECT_LT(ball->transform().Position().y, -1.0f);  // fell through
}

TEST_F(Contacts, ConcavePolygonAndEdgeChainCollide) {
    // A U-shaped cup catches a ball; an edge chain below it catches a second one.
    GameObject* cup = GameObject::Create("Cup");
    auto* poly = cup->AddComponent<PolygonCollider2D>();
    poly->SetPoints({{-2, 0}, {2, 0}, {2, 2}, {1.5f, 2}, {1.5f, 0.5f}, {-1.5f, 0.5f}, {-1.5f, 2}, {-2, 2}});
    GameObject* ball = MakeCircle("Ball", {0, 3}, 0.3f);
    AddBody(ball, RigidbodyType2D::Dynamic);
    GameObject* line = GameObject::Create("Line");
    line->transform().SetPosition({10, 0, 0});
    auto* edge = line->AddComponent<EdgeCollider2D>();
    edge->SetPoints({{-3, 1}, {0, 0}, {3, 1}});
    GameObject* ball2 = MakeCircle("Ball2", {10.5f, 3}, 0.3f);
    AddBody(ball2, RigidbodyType2D::Dynamic);
    Frames(150);
    EXPECT_NEAR(ball->transform().Position().y, 0.8f, 0.05f);
    EXPECT_NEAR(ball->transform().Position().x, 0.0f, 0.3f);
    EXPECT_GT(ball2->transform().Position().y, 0.0f);
    EXPECT_LT(ball2->transform().Position().y, 0.6f);
}

}  // namespace

// A tip at rest is not tested again while nothing near it changes; each change on the
// other side (a collider appearing, its shape written directly, the layer matrix) still
// starts or ends the contact on the next step.
TEST_F(Contacts, TipAtRestKeepsItsContactsUntilTheOtherSideChanges) {
    GameObject* dog = GameObject::Create("Dog");
    AddBody(dog, RigidbodyType2D::Kinematic);
    GameObject* tip = MakeCircle("Tip", {0, 0}, 0.2f, true, &dog->transform());
    tip->SetLayer(9);
    GameObject* candy = MakeBox("Candy", {1, 0}, {1, 1}, true);
    Record(candy);
    tip->transform().SetLocalPosition({1, 0, 0});  // moved once, then left alone
    Frames(20);
    EXPECT_EQ(Count(log, "Candy:TriggerEnter:Tip"), 1u);
    EXPECT_EQ(Count(log, "Candy:TriggerStay:Tip"), 19u);  // every step after the first
    EXPECT_EQ(Count(log, "Candy:TriggerExit:Tip"), 0u);

    GameObject* spike = MakeBox("Spike", {1.1f, 0}, {0.5f, 0.5f}, true);
    Record(spike);
    Frames(2);
    EXPECT_EQ(Count(log, "Spike:TriggerEnter:Tip"), 1u);
    spike->GetComponent<BoxCollider2D>()->size = {0.05f, 0.05f};  // now short of the tip
    spike->transform().SetLocalPosition({1.5f, 0, 0});
    Frames(2);
    EXPECT_EQ(Count(log, "Spike:TriggerExit:Tip"), 1u);

    Physics2D::IgnoreLayerCollision(0, 9);
    Frames(2);
    EXPECT_EQ(Count(log, "Candy:TriggerExit:Tip"), 1u);
    Physics2D::IgnoreLayerCollision(0, 9, false);
    Frames(2);
    EXPECT_EQ(Count(log, "Candy:TriggerEnter:Tip"), 2u);
}

// Shapes a hair apart (within the world's tolerance of a millionth) touch, both for a
// collider moved by its transform against a static one and for a circle query; a gap of
// a thousandth does not. The boxes the broad phase keeps are looked at before the exact
// test: a shape's box touching the other's only within that tolerance must still count.
TEST_F(Contacts, ShapesWithinTheToleranceTouchAndAGapDoesNot) {
    struct Case {
        const char* name;
        Vec2 candy;    // where a static trigger circle of radius 0.5 sits
        bool touches;  // a circle of radius 0.5 moved to the origin reaches it
    };
    const Case cases[] = {
        {"hair apart, circle", {1.0000005f, 0}, true},
        {"hair apart, box", {1.0000005f, 0}, true},
        {"gap of a thousandth", {1.001f, 0}, false},
        {"diagonal, touching", {0.7071065f, 0.7071065f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        GameObject* tip = MakeCircle("Tip", {-3, 0}, 0.5f, true);
        GameObject* candy = std::string(c.name).find("box") != std::string::npos
                                ? MakeBox("Candy", c.candy, {1, 1}, true)
                                : MakeCircle("Candy", c.candy, 0.5f, true);
        Record(candy);
        Frames(1);
        tip->transform().SetPosition({0, 0, 0});
        Frames(1);
        EXPECT_EQ(Count(log, "Candy:TriggerEnter:Tip"), c.touches ? 1u : 0u);
        EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 0.5f).size(), c.touches ? 2u : 1u);
        GameObject::DestroyImmediate(tip);
        GameObject::DestroyImmediate(candy);
    }
}
