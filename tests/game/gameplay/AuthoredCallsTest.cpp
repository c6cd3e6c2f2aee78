// The public operations level templates bind to authored callback lists, reached by
// name as the prefab calls reach them, and the ropes and pins that run such lists.
#include "GameplayFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/gameplay/Anvil.h"
#include "game/gameplay/BarPyke.h"
#include "game/gameplay/BarSaw.h"
#include "game/gameplay/Pin.h"
#include "game/gameplay/Rope.h"

namespace gameplay_test {

// Drives level components from outside, either by method name through TypeRegistry or by handing a
// dog's nose collider straight to OnTriggerEnter2D, then steps the engine and checks transforms,
// callback counts and recorded lines. The objects are built in code rather than loaded from a
// level, and fields such as the target and duration are set before the first frame. Timed moves
// advance only while frames run, so each check depends on how much game time has been played since
// the call.
class AuthoredCallsTest : public GameplayTest {
protected:
    // Plays whole frames until s more seconds of game time have passed: 0.5 s is 25 frames of 0.02
    // s. The 1e-6 margin keeps rounding in the summed time from adding one frame too many.
    void RunFor(double s) {
        const double end = engine_->GameTime() + s;
        while (engine_->GameTime() + 1e-6 < end) Frame();
    }
};

TEST_F(AuthoredCallsTest, BarsSlideLinearlyWhenCalledByName) {
    GameObject* a = GameObject::Create("BarPyke");
    auto* pyke = a->AddComponent<game::BarPyke>();
    pyke->targetPos = {2, 4, 0};
    pyke->duration = 1;
    GameObject* b = GameObject::Create("BarSaw");
    b->transform().SetLocalPosition({1, 1, 0});
    auto* saw = b->AddComponent<game::BarSaw>();
    saw->isAxisX = false;
    saw->duration = 2;
    Frame();
    ASSERT_TRUE(engine::TypeRegistry::Call(*pyke, "Move"));
    // The argument is an end coordinate, not an offset: from y = 1 toward 5 over 2 s, 0.5 s gives
    // 1 + 4 * 0.25 = 2.
    ASSERT_TRUE(engine::TypeRegistry::Call(*saw, "Move", engine::MethodArg(5.0f)));
    RunFor(0.5);
    EXPECT_NEAR(a->transform().LocalPosition().x, 1, 0.05);  // linear: halfway at half time
    EXPECT_NEAR(b->transform().LocalPosition().y, 2, 0.05);  // a quarter of the way
    // Brings the total to 2.1 s, past the longer duration of 2 s, so both bars have arrived.
    RunFor(1.6);
    EXPECT_EQ(a->transform().LocalPosition(), Vec3(2, 4, 0));
    EXPECT_EQ(b->transform().LocalPosition(), Vec3(1, 5, 0));  // only y moved
}

TEST_F(AuthoredCallsTest, AnvilSwingsUntilDroppedThenFalls) {
    GameObject* go = GameObject::Create("Anvil");
    auto* body = go->AddComponent<engine::Rigidbody2D>();
    body->bodyType = engine::RigidbodyType2D::Kinematic;
    go->AddComponent<engine::BoxCollider2D>();
    auto* anvil = go->AddComponent<game::Anvil>();
    anvil->isMove = true;
    anvil->targetPos = {2, 0, 0};
    anvil->duration = 1;
    Frame();
    RunFor(1.5);  // out and half way back
    EXPECT_NEAR(go->transform().LocalPosition().x, 1, 0.1);
    ASSERT_TRUE(engine::TypeRegistry::Call(*anvil, "ActiveRigidbody"));
    EXPECT_EQ(body->BodyType(), engine::RigidbodyType2D::Dynamic);
    const Vec3 dropped = go->transform().Position();
    // A swing still running would carry x from about 1 back to 0 in this half second.
    RunFor(0.5);
    EXPECT_NEAR(go->transform().Position().x, dropped.x, 1e-3);  // the swing stopped
    EXPECT_LT(go->transform().Position().y, dropped.y - 0.5f);   // and it falls
}

TEST_F(AuthoredCallsTest, PinRunsItsCallbacksWhenTheSlideEnds) {
    GameObject* dog = Prop("Dog", {0, 0});
    GameObject* go = GameObject::Create("Pin");
    go->transform().SetPosition({3, 3, 0});
    auto* pin = go->AddComponent<game::Pin>();
    pin->targetPos = {3, 5, 0};
    pin->duration = 0.5f;
    int runs = 0;
    pin->evt.Add([&] { ++runs; });
    Frame();
    pin->OnTriggerEnter2D(dog->transform().Find("HeadPoint")->gameObject().GetComponent<engine::Collider2D>());
    EXPECT_EQ(Only({"sound:Lick", "sound:PinRoll", "event:InteractObject"}),
              (std::vector<std::string>{"sound:Lick", "sound:PinRoll", "event:InteractObject"}));
    // 0.4 s is short of the 0.5 s slide and the next 0.2 s passes its end, which brackets the
    // moment the callback runs.
    RunFor(0.4);
    EXPECT_EQ(runs, 0);
    RunFor(0.2);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(go->transform().LocalPosition(), Vec3(3, 5, 0));
}

TEST_F(AuthoredCallsTest, RopeFollowsItsTargetOrStaysAndIsCutOnce) {
    GameObject* target = GameObject::Create("Target");
    target->transform().SetLocalPosition({2, 7, 0});
    GameObject* following = GameObject::Create("Rope");
    following->transform().SetLocalPosition({0, 3, 0.5f});
    following->AddComponent<game::Rope>()->targetFollow = &target->transform();
    GameObject* still = GameObject::Create("Rope2");
    still->transform().SetLocalPosition({-1, 3, 0.5f});
    auto* rope = still->AddComponent<game::Rope>();
    int cuts = 0;
    rope->cutEvent.Add([&] { ++cuts; });
    Frame(2);
    // Only x is taken from the target: y stays 3 despite the target's 7, and z goes from 0.5 to 0.
    // The rope without a target keeps its z.
    EXPECT_EQ(following->transform().LocalPosition(), Vec3(2, 3, 0));
    EXPECT_EQ(still->transform().LocalPosition(), Vec3(-1, 3, 0.5f));
    GameObject* dog = Prop("Dog", {0, 0});
    Frame();
    auto* nose = dog->transform().Find("HeadPoint")->gameObject().GetComponent<engine::Collider2D>();
    rope->OnTriggerEnter2D(nose);
    // No frame runs between the two contacts, so the rope still exists, already marked for
    // destruction, and must ignore the second itself.
    rope->OnTriggerEnter2D(nose);
    EXPECT_EQ(cuts, 1);
    EXPECT_TRUE(still->IsDestroying());
    EXPECT_EQ(Count("event:InteractItem"), 1u);
    // InteractObject sends a held nose home, so cutting a rope must not raise it, unlike pulling a
    // pin.
    EXPECT_EQ(Count("event:InteractObject"), 0u);
}

}  // namespace gameplay_test
