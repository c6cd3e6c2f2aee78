/*
 * Drives animation clips written as JSON through real engine frames and checks what they write to
 * objects and which events they call. The fixture builds a small object tree, registers two test
 * components by name and hands the parsed set to an Animator; tests then call Play, step time with
 * Seconds and read the components back. The order matters: tracks and events refer to registered
 * names, and poses are compared after exact numbers of steps. Two further groups cover the errors
 * of the JSON reader and the simpler Animation component.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/motion/Animation.h"
#include "engine/motion/Animator.h"
#include "engine/motion/MotionTypes.h"

using namespace engine;

namespace {

// A power of two, so the step and its sums are exact in binary: four steps make exactly 0.25 s and
// land on a key or event, not just beside it.
constexpr float kDt = 1.0f / 16.0f;

// Stand-ins for the fade's transition component and a canvas group.
struct Transition : Component {
    int covered = 0;
    int replays = 0;
    std::string lastArg;
    // When set, the event handler calls Play on the Animator that is calling it, so the state
    // changes in the middle of the Animator's own step.
    bool restartOnCover = false;
    void EndFadeIn() {
        ++covered;
        if (restartOnCover) GetComponent<Animator>()->Play("FadeOut");
    }
    void Mark(std::string s) { lastArg = std::move(s); }
};
// The tracks reach these fields by their registered names. The "alpha" track names no component,
// while the "color" track asks for "TestGroup".
struct Group : Component {
    float alpha = 1;
    Color color = Color::White();
};

// Paths name children of the Animator's object, and a track without a path writes to that object
// itself. FadeIn lists its event at 0.5 s before the one at 0.25 s, so the tests also show that
// events go by time and not by their order in the list.
const char* kFadeSet = R"({
  "layers": [ { "name": "Base", "default": "" }, { "name": "Top" } ],
  "clips": [
    { "name": "FadeIn", "length": 0.5,
      "tracks": [
        { "path": "Cover", "property": "alpha", "keys": [[0, 0], [0.5, 1]] },
        { "path": "Cover", "property": "color", "component": "TestGroup",
          "keys": [ {"t": 0, "v": "#ff000000"}, {"t": 0.5, "v": [0, 0, 1, 1]} ] },
        { "path": "Blocker", "property": "active", "keys": [[0, true]] }
      ],
      "events": [ { "t": 0.5, "function": "EndFadeIn" }, { "t": 0.25, "function": "Mark", "arg": "half" } ] },
    { "name": "FadeOut", "length": 0.5, "next": "Idle",
      "tracks": [
        { "path": "Cover", "property": "alpha", "keys": [ {"t": 0, "v": 1, "ease": "InQuad"}, {"t": 0.5, "v": 0} ] },
        { "path": "Blocker", "property": "active", "keys": [[0, true], [0.25, false]] }
      ] },
    { "name": "Idle", "loop": true, "length": 0.25,
      "tracks": [ { "property": "position", "keys": [[0, [0, 0]], [0.25, [0, 1]]] } ],
      "events": [ { "t": 0, "function": "Mark", "arg": "tick" } ] },
    { "name": "Spin", "length": 1,
      "tracks": [ { "property": "rotation", "keys": [[0, 0], [1, 720]] },
                  { "property": "position", "keys": [[0, [5, 5, 5]], [1, [5, 5, 5]]] } ] }
  ]
})";

// The engine is a member, so each test gets a new one, built before SetUp creates any object. The
// raw pointers only refer to what SetUp made; the fixture deletes none of them.
struct AnimatorFixture : ::testing::Test {
    Engine engine;
    GameObject* root = nullptr;
    Animator* anim = nullptr;
    Transition* tr = nullptr;
    Group* cover = nullptr;
    GameObject* blocker = nullptr;

    void SetUp() override {
        Debug::SetConsole(false);
        RegisterMotionTypes();
        // Events are called by text, so these method names must match the "function" values in
        // kFadeSet. Mark takes the event's "arg" as its string.
        TypeRegistry::Register<Transition>("TestTransition")
            .Base<Component>()
            .Method("EndFadeIn", &Transition::EndFadeIn)
            .Method("Mark", &Transition::Mark);
        TypeRegistry::Register<Group>("TestGroup")
            .Base<Component>()
            .Field("alpha", &Group::alpha)
            .Field("color", &Group::color);
        root = GameObject::Create("Fade");
        cover = GameObject::Create("Cover", &root->transform())->AddComponent<Group>();
        blocker = GameObject::Create("Blocker", &root->transform());
        // Starts inactive so that a key setting it to true makes a visible change.
        blocker->SetActive(false);
        tr = root->AddComponent<Transition>();
        anim = root->AddComponent<Animator>();
        std::string error;
        auto set = AnimationSet::FromJsonText(kFadeSet, "fade", &error);
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with an
        // empty controller.
        ASSERT_TRUE(set) << error;
        anim->SetController(set);
    }
    // Rounds to whole steps: 0.25 s is 4 steps and 0.0625 s is 1. Times that are not multiples of
    // kDt would be moved to the nearest step.
    void Seconds(float s) {
        for (int i = 0, n = static_cast<int>(std::lround(s / kDt)); i < n; ++i) engine.Step(kDt);
    }
};

}  // namespace

TEST_F(AnimatorFixture, FadeInCoversAndCallsItsEventOncePerPlay) {
    anim->Play("FadeIn", 0, 0);
    EXPECT_TRUE(blocker->ActiveSelf());  // the start pose is written at once
    // No step has run yet and alpha began at 1, so the 0 can only come from Play itself.
    EXPECT_EQ(cover->alpha, 0.0f);
    Seconds(0.25f);
    EXPECT_NEAR(cover->alpha, 0.5f, 1e-5f);
    EXPECT_NEAR(cover->color.r, 0.5f, 1e-5f);
    EXPECT_EQ(tr->lastArg, "half");
    EXPECT_EQ(tr->covered, 0);
    Seconds(0.25f);
    EXPECT_EQ(tr->covered, 1);
    EXPECT_EQ(cover->alpha, 1.0f);
    EXPECT_EQ(cover->color.b, 1.0f);
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_EQ(anim->CurrentState(), "FadeIn");
    Seconds(1.0f);  // holding the last pose fires nothing more
    EXPECT_EQ(tr->covered, 1);

    // Each play from the beginning fires again, once; a play cut short fires nothing.
    anim->Play("FadeIn");
    // This play gets 0.25 s, short of the event at 0.5 s. The next one runs to its end, so covered
    // goes from 1 to 2, not 3.
    Seconds(0.25f);
    anim->Play("FadeIn");
    Seconds(0.75f);
    EXPECT_EQ(tr->covered, 2);

    // Starting half-way still passes the event; starting past it does not.
    anim->Play("FadeIn", 0, 0.5f);
    // The third argument is a fraction of the clip: 0.5 of 0.5 s is 0.25 s, where alpha is 0.5.
    // Read as seconds it would be the end, with alpha 1.
    EXPECT_NEAR(cover->alpha, 0.5f, 1e-5f);
    Seconds(0.25f);
    EXPECT_EQ(tr->covered, 3);
    anim->Play("FadeIn", 0, 1.0f);
    Seconds(0.5f);
    EXPECT_EQ(tr->covered, 4);  // an event exactly at the end still fires on the end
}

TEST_F(AnimatorFixture, FadeOutStepsActiveAndGoesOnToItsNextState) {
    anim->Play("FadeOut");
    EXPECT_TRUE(blocker->ActiveSelf());
    Seconds(0.25f);
    // Active has no value between its keys; it switches on the step that reaches the key at 0.25
    // s.
    EXPECT_FALSE(blocker->ActiveSelf());
    // The eased fraction is 0.5 * 0.5 = 0.25, so alpha is 1 - 0.25 = 0.75; a linear key would give
    // 0.5.
    EXPECT_NEAR(cover->alpha, 0.75f, 1e-5f);  // InQuad from 1 to 0 at half time
    Seconds(0.25f);
    // The step that reaches FadeOut's 0.5 s end also makes the switch, with no frame in between.
    EXPECT_EQ(anim->CurrentState(), "Idle");
    // The looping state fires its start event once per cycle.
    tr->lastArg.clear();
    Seconds(0.125f);
    EXPECT_EQ(tr->lastArg, "tick");
    EXPECT_NEAR(root->transform().LocalPosition().y, 0.5f, 1e-5f);
    tr->lastArg.clear();
    // Idle is now at 0.1875 s of its 0.25 s, inside the first cycle, so no tick is due. The next
    // step reaches 0.25 s, wraps round and fires the event again.
    Seconds(0.0625f);
    EXPECT_EQ(tr->lastArg, "");
    Seconds(0.0625f);
    EXPECT_EQ(tr->lastArg, "tick");
    // For a looping state the value is not wrapped back to 0 at the end of a cycle.
    EXPECT_NEAR(anim->NormalizedTime(), 1.0f, 1e-5f);  // one full cycle of Idle
}

TEST_F(AnimatorFixture, EventsMayRestartTheAnimatorAndHigherLayersWin) {
    tr->restartOnCover = true;
    anim->Play("FadeIn");
    Seconds(0.5f);
    EXPECT_EQ(tr->covered, 1);
    // The eighth step fires EndFadeIn, whose Play must survive the rest of that step: FadeIn may
    // not take the layer back when its own update finishes.
    EXPECT_EQ(anim->CurrentState(), "FadeOut");
    EXPECT_EQ(cover->alpha, 1.0f);  // FadeOut's first pose
    Seconds(0.25f);
    EXPECT_EQ(tr->covered, 1);

    // Layer 1 writes after layer 0; rotation keys go past 360 degrees.
    anim->Play("Idle", 0);
    // Both states key the root's position. Spin holds it at (5, 5, 5), a value Idle never gives,
    // so the check shows which layer wrote last.
    anim->Play("Spin", 1);
    Seconds(0.125f);
    EXPECT_EQ(root->transform().LocalPosition(), (Vec3{5, 5, 5}));
    // Angles are blended as plain numbers: 0.125 * 720 = 90 degrees, which turns the x axis onto
    // y. Blending the end orientations instead would show no turn, since 720 degrees looks the
    // same as 0.
    Vec3 x = root->transform().LocalRotation().Rotate({1, 0, 0});
    EXPECT_NEAR(x.x, 0.0f, 1e-4f);  // 90 degrees at 1/8 of 720
    EXPECT_NEAR(x.y, 1.0f, 1e-4f);
    EXPECT_EQ(anim->LayerCount(), 2);

    // Unknown states change nothing.
    anim->Play("Nope", 1);
    EXPECT_EQ(anim->CurrentState(1), "Spin");
}

TEST_F(AnimatorFixture, DisabledAnimatorIsFrozenAndRestartsItsDefaults) {
    anim->Play("FadeIn");
    Seconds(0.25f);
    // Stops FadeIn half-way. The second that follows would be more than enough to reach its event
    // if time still ran.
    root->SetActive(false);
    Seconds(1.0f);
    EXPECT_EQ(tr->covered, 0);
    // Disabling drops the running state, and the layer's default is empty, so nothing is left to
    // resume.
    EXPECT_EQ(anim->CurrentState(), "");
    anim->Play("FadeIn");  // played while inactive: starts when enabled
    root->SetActive(true);
    Seconds(0.5f);
    EXPECT_EQ(tr->covered, 1);
}

TEST_F(AnimatorFixture, AuthoredPlayByName) {
    // Goes through the type registry with the state name alone, so Play must be callable without a
    // layer or a start time.
    ASSERT_TRUE(TypeRegistry::Call(*anim, "Play", std::string("FadeIn")));
    Seconds(0.5f);
    EXPECT_EQ(tr->covered, 1);
    RegisterMotionTypes();  // twice is harmless
    EXPECT_TRUE(TypeRegistry::Find("Animator")->FindField("controller"));
}

// Each case must give a null set and an error holding both the expected words and the source name,
// so that an author can find the mistake in the right file.
TEST(AnimationSetJson, BadInputIsNamed) {
    Debug::SetConsole(false);
    struct Case {
        // A std::string, not a plain pointer, because the last case is put together at run time
        // from 100 opening and 100 closing brackets.
        std::string json;
        const char* mentions;
    };
    const Case cases[] = {
        {"not json", "not valid JSON"},
        {R"({"clips": {}})", "\"clips\" array"},
        {R"({"clips": [{"length": 1}]})", "no \"name\""},
        {R"({"clips": [{"name": "A", "tracks": [{"property": "wobble", "keys": [[0, 1]]}]}]})",
         "unknown property 'wobble'"},
        {R"({"clips": [{"name": "A", "tracks": [{"property": "position", "keys": [[0, [1, 2]], [1, 3]]}]}]})", "key 1"},
        {R"({"clips": [{"name": "A", "tracks": [{"property": "scale", "keys": []}]}]})", "non-empty"},
        {R"({"clips": [{"name": "A", "tracks": [{"property": "alpha", "keys": [{"t": 0, "v": 1, "ease": "Wobbly"}]}]}]})",
         "unknown ease"},
        {R"({"clips": [{"name": "A", "events": [{"t": 0.5}]}]})", "needs a \"function\""},
        {R"({"clips": [{"name": "A", "next": "B"}]})", "unknown clip 'B'"},
        {R"({"clips": [{"name": "A"}, {"name": "A"}]})", "two clips are named 'A'"},
        {R"({"clips": [{"name": "A", "tracks": [{"property": "field", "keys": [[0, 1]]}]}]})", "needs \"component\""},
        // Wrong kinds once escaped as exceptions and ended the game.
        {R"({"clips": [{"name": "A", "loop": "no"}]})", "clip 'A': \"loop\" must be true or false, not \"no\""},
        {R"({"clips": [{"name": "A", "tracks": [{"path": 5, "property": "alpha", "keys": [[0, 1]]}]}]})",
         "clip 'A', track 0: \"path\" must be a text"},
        {R"({"clips": [{"name": "A", "tracks": [{"property": "alpha", "keys": [{"t": 0, "v": 1, "step": "yes"}]}]}]})",
         "track 0, key 0: \"step\" must be true or false"},
        {R"({"clips": [{"name": "A", "events": [{"t": 0, "function": 7}]}]})", "event 0: \"function\" must be a text"},
        {R"({"clips": [{"name": "A"}], "layers": [{"name": 1}]})", "a layer: \"name\" must be a text"},
        {std::string(R"({"clips": )") + std::string(100, '[') + std::string(100, ']') + "}",
         "nests deeper than 64 levels"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a message left from the one before cannot satisfy the checks.
        std::string error;
        EXPECT_EQ(AnimationSet::FromJsonText(c.json, "bad.json", &error), nullptr) << c.json;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        EXPECT_NE(error.find("bad.json"), std::string::npos) << error;
    }
    std::string error;
    EXPECT_EQ(AnimationSet::Load("Anim/DoesNotExist", &error), nullptr);
    EXPECT_NE(error.find("Anim/DoesNotExist"), std::string::npos);
}

TEST(AnimationComponent, PlaysItsClipAndReportsWhenDone) {
    Engine engine;
    Debug::SetConsole(false);
    RegisterMotionTypes();
    GameObject* hint = GameObject::Create("hint");
    auto* a = hint->AddComponent<Animation>();
    std::string error;
    auto set = AnimationSet::FromJsonText(
        R"({"clips": [{"name": "Pulse", "length": 0.5,
             "tracks": [{"property": "scale", "keys": [[0, 1], [0.25, 1.2], [0.5, 1]]}]}]})",
        "hint", &error);
    ASSERT_TRUE(set) << error;
    a->SetClips(set);
    // Giving the component its clips does not start one.
    EXPECT_FALSE(a->IsPlaying());
    ASSERT_TRUE(TypeRegistry::Call(*a, "Play"));
    EXPECT_TRUE(a->IsPlaying("Pulse"));
    for (int i = 0; i < 4; ++i) engine.Step(kDt);
    // Four steps reach the middle key at 0.25 s. The keys are single numbers, and each is applied
    // to every axis of the scale.
    EXPECT_NEAR(hint->transform().LocalScale().y, 1.2f, 1e-5f);
    for (int i = 0; i < 4; ++i) engine.Step(kDt);
    EXPECT_FALSE(a->IsPlaying());
    EXPECT_EQ(hint->transform().LocalScale(), (Vec3{1, 1, 1}));
    a->Play();
    EXPECT_TRUE(a->IsPlaying());
    // A failed Play reports false and leaves the running clip alone.
    EXPECT_FALSE(a->Play("Missing"));
    EXPECT_TRUE(a->IsPlaying("Pulse"));
}
