#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/motion/AnimationState.h"
#include "engine/motion/MotionTypes.h"
#include "engine/motion/Skeleton.h"
#include "engine/motion/SkeletonAnimation.h"
#include "engine/motion/SkeletonGraphic.h"
#include "engine/render/DrawList.h"
#include "engine/render/Viewport.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIMesh.h"

using namespace engine;

namespace {

const std::string kPup = std::string(SNOUT_SOURCE_DIR) + "/tests/engine/motion/fixtures/pup/pup.skel.json";

std::shared_ptr<const SkeletonData> Pup() {
    std::string error;
    auto d = SkeletonData::Load(kPup, &error);
    EXPECT_TRUE(d) << error;
    return d;
}

// Runs the state in 1/16 s steps and poses the skeleton after each.
void Play(AnimationState& st, Skeleton& sk, float seconds) {
    for (int i = 0, n = static_cast<int>(std::lround(seconds * 16)); i < n; ++i) {
        st.Update(1.0f / 16.0f);
        st.Apply(sk);
        sk.UpdateWorldTransform();
    }
}

float HeadRotation(Skeleton& sk) { return sk.FindBone("head")->rotation; }
const std::string& Shown(Skeleton& sk, const char* slot) { return sk.FindSlot(slot)->attachmentName; }

}  // namespace

TEST(Skeleton, SetupPoseAndWorldTransforms) {
    auto data = Pup();
    ASSERT_TRUE(data);
    Skeleton sk(data);
    Vec2 headOrigin = sk.FindBone("head")->world.Apply({0, 0});
    EXPECT_NEAR(headOrigin.x, 0.5f, 1e-5f);
    EXPECT_NEAR(headOrigin.y, 0.5f, 1e-5f);
    // A point one unit along the head's x axis turns with its 10 degrees.
    Vec2 tip = sk.FindBone("head")->world.Apply({1, 0});
    EXPECT_NEAR(tip.x - headOrigin.x, std::cos(10 * kDeg2Rad), 1e-5f);
    EXPECT_NEAR(tip.y - headOrigin.y, std::sin(10 * kDeg2Rad), 1e-5f);
    EXPECT_NE(sk.FindSlot("body")->attachment, nullptr);
    EXPECT_EQ(sk.FindSlot("mouth")->attachment, nullptr);
    EXPECT_NE(sk.FindSlot("body")->attachment->sprite.find("fixtures/pup/body.svg"), std::string::npos);
}

TEST(Skeleton, SkinsSwapPartsAndRecolour) {
    Debug::SetConsole(false);
    Skeleton sk(Pup());
    EXPECT_EQ(sk.FindSlot("hat")->attachment, nullptr);  // the default skin has no hat
    ASSERT_TRUE(sk.SetSkin("Skin_2"));
    ASSERT_NE(sk.FindSlot("hat")->attachment, nullptr);
    EXPECT_EQ(sk.FindSlot("hat")->attachment->width, 0.4f);
    EXPECT_NE(sk.FindSlot("body")->attachment, nullptr);  // falls back to "default"
    EXPECT_NEAR(sk.SlotColor(sk.Data().FindSlot("body")).r, 0.2510f, 1e-3f);

    ASSERT_TRUE(sk.SetSkin("Skin_1"));
    EXPECT_EQ(sk.FindSlot("hat")->attachment, nullptr);
    Color head = sk.SlotColor(sk.Data().FindSlot("head"));
    EXPECT_NEAR(head.r, 0.7529f, 1e-3f);
    EXPECT_NEAR(head.b, 0.2510f, 1e-3f);

    EXPECT_FALSE(sk.SetSkin("NoSuchSkin"));
    EXPECT_EQ(sk.SkinName(), "Skin_1");
    sk.SetToSetupPose();
    EXPECT_EQ(sk.SkinName(), "Skin_1");  // the setup pose keeps the skin
    EXPECT_TRUE(sk.SetSkin(""));
    EXPECT_EQ(sk.SkinName(), "default");
    EXPECT_EQ(sk.SlotColor(sk.Data().FindSlot("head")), Color::White());
}

TEST(Skeleton, QueuedAnimationFollowsWithItsMixAndDelay) {
    auto data = Pup();
    Skeleton sk(data);
    AnimationState st(data);
    std::vector<std::string> log;
    st.onStart = [&](TrackEntry& e) { log.push_back("start " + e.AnimationName()); };
    st.onEnd = [&](TrackEntry& e) { log.push_back("end " + e.AnimationName()); };
    st.onEvent = [&](TrackEntry&, const SkeletonEventData& ev) { log.push_back("event " + ev.name); };

    ASSERT_TRUE(st.SetAnimation(0, "start", false));
    TrackEntry* idle = st.AddAnimation(0, "idle", true, 0);
    ASSERT_TRUE(idle);
    // Starts as "start" ends, less the 0.2 s default mix so the blend ends with it.
    EXPECT_NEAR(idle->Delay(), 0.3f, 1e-6f);
    Play(st, sk, 0.25f);
    EXPECT_EQ(st.GetCurrent(0)->AnimationName(), "start");
    EXPECT_NEAR(sk.FindBone("body")->y, 0.3f - 0.5f, 1e-5f);  // translate is added to the setup pose
    EXPECT_NEAR(sk.FindBone("body")->scaleX, 0.75f, 1e-5f);   // scale multiplies it
    Play(st, sk, 0.125f);                                     // 0.375 s
    EXPECT_EQ(st.GetCurrent(0), idle);
    EXPECT_EQ(idle->MixingFrom()->AnimationName(), "start");
    // idle took over at start's 0.3125 s frame with 0.0125 s to spare, so it has played
    // 0.075 s: its key is 10 + 3 degrees, blended in by 0.075 / 0.2 from start's 10.
    EXPECT_NEAR(idle->TrackTime(), 0.075f, 1e-5f);
    EXPECT_NEAR(HeadRotation(sk), 10 + 3 * (0.075f / 0.2f), 1e-3f);
    Play(st, sk, 0.25f);  // 0.625 s: the mix is over
    EXPECT_EQ(idle->MixingFrom(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"start start", "event land", "start idle", "end start"}));

    // A positive delay counts from the start of the last entry.
    TrackEntry* win = st.AddAnimation(0, "win", false, 0.5f);
    ASSERT_TRUE(win);
    win->SetMixDuration(0);
    Play(st, sk, 0.1875f);  // idle has played 0.5 s
    EXPECT_EQ(st.GetCurrent(0), win);
    EXPECT_NEAR(HeadRotation(sk), 100.0f, 1e-4f);

    // SetAnimation drops what was queued.
    st.SetAnimation(0, "idle", true);
    TrackEntry* dropped = st.AddAnimation(0, "start", false, 0);
    (void)dropped;
    st.SetAnimation(0, "win", false);
    Play(st, sk, 3.0f);
    EXPECT_EQ(st.GetCurrent(0)->AnimationName(), "win");
    EXPECT_EQ(st.SetAnimation(0, "nope", true), nullptr);
}

TEST(Skeleton, TrackEntryTimeScaleMixAndAttachmentThreshold) {
    auto data = Pup();
    Skeleton sk(data);
    AnimationState st(data);
    int completes = 0;
    TrackEntry* bite = st.SetAnimation(0, "Mouth_Attack", false);
    bite->SetTimeScale(2);
    bite->SetMixDuration(0);
    bite->SetAttachmentThreshold(1);
    bite->onComplete = [&](TrackEntry&) { ++completes; };
    Play(st, sk, 0.0625f);
    EXPECT_EQ(Shown(sk, "mouth"), "open");
    EXPECT_NEAR(sk.FindSlot("head")->color.g, 1 - 0.125f / 0.4f, 1e-4f);  // twice as fast
    Play(st, sk, 0.1875f);                                                // 0.25 s x 2 = past the 0.4 s end
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(Shown(sk, "mouth"), "");
    Play(st, sk, 1.0f);
    EXPECT_EQ(completes, 1);

    // While the bite mixes out, its threshold of 1 keeps its mouth until the mix ends.
    bite = st.SetAnimation(0, "Mouth_Attack", false);
    bite->SetMixDuration(0);
    bite->SetAttachmentThreshold(1);
    Play(st, sk, 0.0625f);
    TrackEntry* idle = st.SetAnimation(0, "idle", true);
    idle->SetMixDuration(0.25f);
    Play(st, sk, 0.125f);
    EXPECT_EQ(Shown(sk, "mouth"), "open");
    Play(st, sk, 0.125f);
    EXPECT_EQ(Shown(sk, "mouth"), "");
}

// Every pose sets the setup parts and the keyed ones again: what a slot shows stays the
// part of the current skin, also after the skin changes between poses.
TEST(Skeleton, PosesShowThePartsOfTheCurrentSkin) {
    auto data = Pup();
    Skeleton sk(data);
    AnimationState st(data);
    st.SetAnimation(0, "Mouth_Attack", false)->SetMixDuration(0);
    Play(st, sk, 0.0625f);
    ASSERT_NE(sk.FindSlot("mouth")->attachment, nullptr);
    EXPECT_NE(sk.FindSlot("mouth")->attachment->sprite.find("mouth_open.svg"), std::string::npos);
    EXPECT_EQ(sk.FindSlot("hat")->attachment, nullptr);
    ASSERT_TRUE(sk.SetSkin("Skin_2"));
    Play(st, sk, 0.0625f);
    EXPECT_NE(sk.FindSlot("mouth")->attachment, nullptr);  // from "default"
    ASSERT_NE(sk.FindSlot("hat")->attachment, nullptr);
    EXPECT_EQ(sk.FindSlot("hat")->attachment->width, 0.4f);
    Play(st, sk, 0.5f);
    EXPECT_EQ(sk.FindSlot("mouth")->attachment, nullptr);
    ASSERT_TRUE(sk.SetSkin("Skin_1"));
    Play(st, sk, 0.0625f);
    EXPECT_EQ(sk.FindSlot("hat")->attachment, nullptr);
}

// The world transforms follow every pose, frame after frame, and hold still with it.
TEST(Skeleton, WorldTransformsFollowEachPose) {
    auto data = Pup();
    Skeleton sk(data);
    AnimationState st(data);
    st.SetAnimation(0, "idle", true);
    auto worldAngle = [&](const char* bone) {
        const Affine2& w = sk.FindBone(bone)->world;
        return std::atan2(w.c, w.a) * kRad2Deg;
    };
    for (int i = 0; i < 12; ++i) {
        Play(st, sk, 0.0625f);
        EXPECT_NEAR(worldAngle("head") - worldAngle("body"), HeadRotation(sk), 1e-3f) << "frame " << i;
    }
    st.SetAnimation(0, "win", false);
    Play(st, sk, 0.5f);
    EXPECT_NEAR(HeadRotation(sk), 100.0f, 1e-3f);  // the setup's 10 and the key's 90
    EXPECT_NEAR(worldAngle("head") - worldAngle("body"), 100.0f, 1e-3f);
}

TEST(Skeleton, AddAnimationOnAnEmptyTrackWaitsForItsDelay) {
    auto data = Pup();
    Skeleton sk(data);
    AnimationState st(data);
    TrackEntry* e = st.AddAnimation(1, "win", false, 0.25f);
    ASSERT_TRUE(e);
    Play(st, sk, 0.1875f);
    EXPECT_NEAR(HeadRotation(sk), 10.0f, 1e-5f);
    Play(st, sk, 0.125f);
    EXPECT_NEAR(HeadRotation(sk), 100.0f, 1e-5f);
    EXPECT_EQ(st.TrackCount(), 2);
}

TEST(Skeleton, BadFilesAreNamed) {
    struct Case {
        const char* json;
        const char* mentions;
    };
    const Case cases[] = {
        {"{", "not valid JSON"},
        {R"({"bones": []})", "non-empty \"bones\""},
        {R"({"bones": [{"name": "a"}, {"name": "b", "parent": "c"}]})", "parent 'c'"},
        {R"({"bones": [{"name": "a"}, {"name": "b"}]})", "only the first bone"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "x"}]})", "unknown bone 'x'"},
        {R"({"bones": [{"name": "a"}], "skins": [{"name": "k", "attachments": {"s": {}}}]})", "unknown slot 's'"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
             "skins": [{"name": "k", "attachments": {"s": {"p": {}}}}]})",
         "needs a \"sprite\""},
        {R"({"bones": [{"name": "a"}], "animations": [{"name": "n", "bones": {"a": {"twist": [[0, 1]]}}}]})",
         "unknown timeline"},
        {R"({"bones": [{"name": "a"}], "animations": [{"name": "n", "bones": {"a": {"translate": [[0, 1]]}}}]})",
         "expected [x, y]"},
        {R"({"bones": [{"name": "a", "x": "far"}]})", "must be a number"},
        {R"({"bones": [{"name": "a"}], "animations": [{"name": "n", "bones": {"a": {"rotate": [{"t": 0, "v": 1, "step": "no"}]}}}]})",
         "\"step\" must be true or false"},
        {R"({"bones": [{"name": 7}]})", "must be text"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(SkeletonData::FromJsonText(c.json, "bad.skel.json", "", &error), nullptr) << c.json;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        EXPECT_NE(error.find("bad.skel.json"), std::string::npos) << error;
    }
}

TEST(SkeletonAnimationComponent, AnimatesInTheFrameAndDrawsItsParts) {
    Engine engine;
    Debug::SetConsole(false);
    RegisterMotionTypes();
    GameObject* dog = GameObject::Create("dog");
    auto* sa = dog->AddComponent<SkeletonAnimation>();
    sa->animationName = "idle";
    sa->Initialize(Pup());
    ASSERT_TRUE(sa->IsValid());
    for (int i = 0; i < 4; ++i) engine.Step(1.0f / 16.0f);
    EXPECT_NEAR(sa->Skeleton().FindBone("head")->rotation, 20.0f, 1e-4f);  // 10 setup + 10 at 0.25 s

    Viewport view;
    view.width = 400;
    view.height = 400;
    view.pixelsPerUnit = 100;
    DrawList list;
    sa->BuildDraw(list, view);
    EXPECT_EQ(list.Vertices().size(), 8u);  // body and head

    ASSERT_TRUE(TypeRegistry::Call(*sa, "SetSkin", std::string("Skin_2")));
    sa->SetToSetupPose();
    list.Clear();
    sa->BuildDraw(list, view);
    EXPECT_EQ(list.Vertices().size(), 12u);  // and the hat
    // The body sits 0.3 units up: its quad's centre is 30 pixels above the middle.
    float cy = 0;
    for (int k = 0; k < 4; ++k) cy += list.Vertices()[static_cast<size_t>(k)].y / 4;
    EXPECT_NEAR(cy, 200.0f - 30.0f, 1e-3f);

    // A component whose file is missing stays harmless.
    auto* broken = GameObject::Create("broken")->AddComponent<SkeletonAnimation>();
    broken->skeletonData = "Skeletons/Missing";
    EXPECT_EQ(broken->AnimationState().SetAnimation(0, "idle", true), nullptr);
    engine.Step(1.0f / 16.0f);
}

TEST(SkeletonGraphicComponent, BuildsAMeshInReferenceUnits) {
    Engine engine;
    Debug::SetConsole(false);
    RegisterMotionTypes();
    GameObject* go = GameObject::CreateWith<RectTransform>("menuDog");
    auto* g = go->AddComponent<SkeletonGraphic>();
    g->initialSkin = "Skin_2";
    g->Initialize(Pup());
    UIMesh mesh;
    g->PopulateMesh(mesh);
    ASSERT_EQ(mesh.vertices.size(), 12u);  // body, head and the skin's hat
    EXPECT_EQ(mesh.sections.size(), 3u);   // one texture per part
    // The body (100 x 60 pixel SVG, 1 x 0.6 units) centred 0.3 units up: 30 reference units.
    EXPECT_NEAR(mesh.vertices[0].position.x, -50.0f, 1e-3f);
    EXPECT_NEAR(mesh.vertices[0].position.y, 0.0f, 1e-3f);
    EXPECT_NEAR(mesh.vertices[2].position.y, 60.0f, 1e-3f);
    EXPECT_FALSE(g->HitTest({0, 0}));

    ASSERT_TRUE(TypeRegistry::Call(*g, "PlayOnce", std::string("Mouth_Attack")));
    engine.Step(1.0f / 16.0f);
    mesh.Clear();
    g->PopulateMesh(mesh);
    EXPECT_EQ(mesh.vertices.size(), 16u);  // the open mouth shows
}

// A slot switched between two parts draws each part's own picture: the sprite the slot
// drew last is kept for that part only.
TEST(SkeletonGraphicComponent, ASlotSwitchedToAnotherPartDrawsThatPart) {
    Engine engine;
    Debug::SetConsole(false);
    RegisterMotionTypes();
    std::string error;
    auto data = SkeletonData::FromJsonText(R"({
      "bones": [{"name": "root"}],
      "slots": [{"name": "face", "bone": "root", "attachment": "wide"}],
      "skins": [{"name": "default", "attachments": {"face": {
        "wide": {"sprite": "body.svg"}, "square": {"sprite": "head.svg"}}}}]})",
                                           "faces", std::string(SNOUT_SOURCE_DIR) + "/tests/engine/motion/fixtures/pup",
                                           &error);
    ASSERT_TRUE(data) << error;
    auto* g = GameObject::CreateWith<RectTransform>("face")->AddComponent<SkeletonGraphic>();
    g->Initialize(data);
    auto drawnWidth = [&] {
        UIMesh mesh;
        g->PopulateMesh(mesh);
        EXPECT_EQ(mesh.vertices.size(), 4u);
        return mesh.vertices.size() == 4 ? mesh.vertices[2].position.x - mesh.vertices[0].position.x : 0.0f;
    };
    // 100 and 50 pixel pictures at the interface's 100 units a pixel: 1 and 0.5 units, 100 and 50 across.
    for (const char* part : {"wide", "square", "wide", "square"}) {
        g->Skeleton().SetAttachment(0, part);
        EXPECT_NEAR(drawnWidth(), std::string(part) == "wide" ? 100.0f : 50.0f, 1e-3f) << part;
    }
}

// Unturned transforms skip the sine and cosine; the bits are those the two would give.
TEST(Skeleton, UnturnedTransformsHaveTheBitsOfTheTurnedFormula) {
    for (float turn : {0.0f, -0.0f}) {
        const Affine2 m = Affine2::FromTRS(0.25f, -3, turn, 1.5f, -2);
        const float r = turn * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
        const float want[] = {cs * 1.5f, -sn * -2, sn * 1.5f, cs * -2, 0.25f, -3};
        const float got[] = {m.a, m.b, m.c, m.d, m.tx, m.ty};
        EXPECT_EQ(std::memcmp(got, want, sizeof got), 0) << turn;
    }
}

namespace {
// A skeleton whose "rest" animation holds one pose (constant curves, one part keyed at 0)
// and whose "wag" and "flip" move: "flip" keys -0, whose blend with itself comes out +0.
const char* kRestJson = R"({
  "bones": [{"name": "root"}, {"name": "head", "parent": "root", "rotation": 10}],
  "slots": [{"name": "mouth", "bone": "head", "attachment": ""}],
  "skins": [{"name": "default", "attachments": {"mouth": {"open": {"sprite": "open.png"}}}}],
  "animations": [
    {"name": "rest", "duration": 1, "bones": {"head": {"rotate": [[0, 5], [0.5, 5], [1, 5]]}},
     "slots": {"mouth": {"attachment": [[0, "open"]]}}},
    {"name": "wag", "duration": 1, "bones": {"head": {"rotate": [[0, 0], [1, 40]]}}},
    {"name": "flip", "duration": 1, "bones": {"head": {"translate": [[0, [-0.0, 1]], [1, [-0.0, 1]]]}}}
  ]
})";

std::shared_ptr<const SkeletonData> RestData() {
    std::string error;
    auto d = SkeletonData::FromJsonText(kRestJson, "rest", "", &error);
    EXPECT_TRUE(d) << error;
    return d;
}
}  // namespace

TEST(Skeleton, ConstantCurvesAndPosesThatHoldStill) {
    auto data = RestData();
    ASSERT_TRUE(data);
    const SkeletonAnimationData* rest = data->FindAnimation("rest");
    const SkeletonAnimationData* wag = data->FindAnimation("wag");
    const SkeletonAnimationData* flip = data->FindAnimation("flip");
    ASSERT_TRUE(rest && wag && flip);
    EXPECT_TRUE(rest->timelines[0].constant);
    EXPECT_TRUE(rest->timeless);
    EXPECT_FALSE(wag->timeless);
    // -0 keys are blended as before, so the pose keeps the bits it always had.
    EXPECT_FALSE(flip->timelines[0].constant);
    float v[4];
    flip->timelines[0].Evaluate(0.5f, v);
    EXPECT_FALSE(std::signbit(v[0]));
    EXPECT_EQ(v[1], 1.0f);

    AnimationState st(data);
    Skeleton sk(data);
    st.SetAnimation(0, "rest", true);
    st.Update(0.1f);
    st.Apply(sk);
    EXPECT_TRUE(st.RepeatsLastPose());
    st.Update(0.3f);
    EXPECT_TRUE(st.RepeatsLastPose());  // time moved, the pose did not
    EXPECT_EQ(Shown(sk, "mouth"), "open");
    EXPECT_NEAR(HeadRotation(sk), 15.0f, 1e-5f);
    st.SetAnimation(0, "wag", true);
    EXPECT_FALSE(st.RepeatsLastPose());
}

TEST(SkeletonAnimationComponent, ASkeletonAtRestIsPosedAgainOnlyWhenTouched) {
    Engine engine;
    Debug::SetConsole(false);
    RegisterMotionTypes();
    auto* sa = GameObject::Create("dog")->AddComponent<SkeletonAnimation>();
    sa->animationName = "rest";
    sa->Initialize(RestData());
    ASSERT_TRUE(sa->IsValid());
    engine.Step(1.0f / 16.0f);
    EXPECT_NEAR(sa->Skeleton().FindBone("head")->rotation, 15.0f, 1e-5f);
    // Changed by hand: the next frame poses it from the animation again.
    sa->Skeleton().FindBone("head")->rotation = 99;
    sa->Skeleton().SetAttachment(0, "");
    engine.Step(1.0f / 16.0f);
    EXPECT_NEAR(sa->Skeleton().FindBone("head")->rotation, 15.0f, 1e-5f);
    EXPECT_EQ(sa->Skeleton().Slots()[0].attachmentName, "open");
    // A new animation is seen without any touch.
    sa->AnimationState().SetAnimation(0, "wag", true);
    for (int i = 0; i < 8; ++i) engine.Step(1.0f / 16.0f);
    EXPECT_NEAR(sa->Skeleton().FindBone("head")->rotation, 10.0f + 40.0f * 0.5f, 1e-3f);
}

// A component poses only what its animations keyed, and only when the pose is read; a
// skeleton posed whole from the setup pose every frame must come out the same, bit for bit,
// through switches and blends, whether the component is read every frame or now and then
// (its events fire on every frame all the same).
TEST(SkeletonAnimationComponent, PosingOnlyWhatWasKeyedWhenReadMatchesAWholePose) {
    Engine engine;
    Debug::SetConsole(false);
    RegisterMotionTypes();
    auto data = Pup();
    for (int readEvery : {1, 5, 7}) {
        SCOPED_TRACE("read every " + std::to_string(readEvery) + " frames");
        auto* sa = GameObject::Create("dog")->AddComponent<SkeletonAnimation>();
        sa->animationName = "idle";
        sa->Initialize(data);
        int events = 0, wholeEvents = 0;
        sa->AnimationState().onEvent = [&](TrackEntry&, const SkeletonEventData&) { ++events; };
        Skeleton whole(data);
        AnimationState wholeState(data);
        wholeState.onEvent = [&](TrackEntry&, const SkeletonEventData&) { ++wholeEvents; };
        wholeState.SetAnimation(0, "idle", true);
        const char* next[] = {"start", "Mouth_Attack", "win", "idle", "Mouth_Attack", "start"};
        for (int frame = 0; frame < 96; ++frame) {
            if (frame % 16 == 15) {
                const char* name = next[(frame / 16) % 6];
                sa->AnimationState().SetAnimation(0, name, frame % 32 == 15);
                wholeState.SetAnimation(0, name, frame % 32 == 15);
            }
            engine.Step(1.0f / 30.0f);
            wholeState.Update(1.0f / 30.0f);
            wholeState.Apply(whole);
            EXPECT_EQ(events, wholeEvents) << "frame " << frame;
            if (frame % readEvery != readEvery - 1) continue;
            const Skeleton& part = sa->PosedSkeleton();
            for (size_t i = 0; i < whole.Bones().size(); ++i) {
                const Bone& a = part.Bones()[i];
                const Bone& b = whole.Bones()[i];
                const float pa[] = {a.x,       a.y,       a.rotation, a.scaleX,   a.scaleY,  a.world.a,
                                    a.world.b, a.world.c, a.world.d,  a.world.tx, a.world.ty};
                const float pb[] = {b.x,       b.y,       b.rotation, b.scaleX,   b.scaleY,  b.world.a,
                                    b.world.b, b.world.c, b.world.d,  b.world.tx, b.world.ty};
                EXPECT_EQ(std::memcmp(pa, pb, sizeof pa), 0) << "frame " << frame << ", bone " << i;
            }
            for (size_t i = 0; i < whole.Slots().size(); ++i) {
                EXPECT_EQ(part.Slots()[i].attachmentName, whole.Slots()[i].attachmentName) << "frame " << frame;
                EXPECT_EQ(part.Slots()[i].attachment, whole.Slots()[i].attachment) << "frame " << frame;
                const Color ca = part.Slots()[i].color, cb = whole.Slots()[i].color;
                EXPECT_EQ(std::memcmp(&ca, &cb, sizeof ca), 0) << "frame " << frame << ", slot " << i;
            }
        }
        EXPECT_GT(wholeEvents, 0);
        GameObject::Destroy(&sa->gameObject());
    }
}

// Callbacks that replace or clear the very entry an update is advancing: the update
// carries on with entries that left the track (under the sanitizers, a freed one fails).
TEST(Skeleton, CallbacksReplaceAndClearTheEntryBeingUpdated) {
    auto data = Pup();
    AnimationState st(data);
    std::vector<std::string> log;
    st.onEnd = [&](TrackEntry& e) { log.push_back("end " + e.AnimationName()); };
    st.onComplete = [&](TrackEntry& e) {
        log.push_back("complete " + e.AnimationName());
        if (e.AnimationName() == "start") {
            st.SetAnimation(0, "win", false);
        } else if (e.AnimationName() == "win") {
            st.ClearTrack(0);
        }
    };
    ASSERT_TRUE(st.SetAnimation(0, "start", false));
    ASSERT_TRUE(st.AddAnimation(0, "idle", true, 5));  // dropped when "start" is replaced
    int updates = 0;
    for (; updates < 160 && st.GetCurrent(0); ++updates) st.Update(1.0f / 16.0f);
    EXPECT_EQ(st.GetCurrent(0), nullptr);
    EXPECT_LT(updates, 160);
    // "win" is done before its blend from "start" is: clearing the track ends both.
    EXPECT_EQ(log, (std::vector<std::string>{"complete start", "end idle", "complete win", "end start", "end win"}));
    st.Update(1.0f / 16.0f);  // what the last update ended is let go here
    EXPECT_EQ(log.size(), 5u);

    // A looping entry passing several cycles in one update, cleared by its first.
    log.clear();
    int completes = 0;
    st.onComplete = [&](TrackEntry&) {
        if (++completes == 1) st.ClearTrack(0);
    };
    ASSERT_TRUE(st.SetAnimation(0, "idle", true));
    st.Update(10.0f);
    EXPECT_EQ(st.GetCurrent(0), nullptr);
    EXPECT_GT(completes, 1);  // every cycle passed is still reported
    EXPECT_EQ(log, (std::vector<std::string>{"end idle"}));
}
