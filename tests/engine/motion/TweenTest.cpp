/*
 * Exercises the tween API end to end by stepping a real engine in small fixed frames and sampling
 * the animated value between steps. A tween is started through one of the `Tween` factory calls,
 * configured by chained setters, and then advances only when the engine steps, so each check
 * follows a call that moves time forward. Mid-flight samples are compared with a tolerance, while
 * end values are mostly compared for equality, because callers rely on a finished tween landing
 * exactly on its target. Later tests cover what surrounds the motion: callbacks, handles that
 * outlive their tween, destroyed targets, time scale and a second engine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/motion/Tween.h"
#include "engine/motion/internal/TweenSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// 1/16 s frames are exact in binary, so frame times land exactly on the sample points.
constexpr float kTweenDt = 1.0f / 16.0f;

// gtest builds a new fixture for each test, so tweens and objects do not carry over from one test
// to the next. Within a single test they share this engine, and any step advances all running
// tweens together.
struct TweenFixture : ::testing::Test {
    Engine engine;
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kTweenDt);
    }
    // Rounds to the nearest whole frame, so pass multiples of 0.0625 s: 0.25 gives 4 frames and
    // 0.375 gives 6. Any other time would be sampled slightly off and break the tight tolerances.
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s / kTweenDt))); }
};

// Turns the unit X axis and measures where it points, which is enough for rotations about Z alone.
// The result lies within -180 to 180, so whole turns vanish: 450 reads as 90, and 350 reads as
// -10.
float ZAngle(const Transform& t) {
    Vec3 x = t.LocalRotation().Rotate({1, 0, 0});
    return std::atan2(x.y, x.x) * kRad2Deg;
}

// Expected values from the textbook forms of each curve.
struct EaseCase {
    Ease ease;
    // Fraction of the duration. The test runs one-second tweens, so it is also the sample time in
    // seconds and has to fall on a 1/16 s frame.
    float t;
    // Eased progress for a 0 to 1 range. Back and Elastic curves leave that range on purpose, so
    // values below 0 or above 1 are expected here.
    float expected;
};
// Example: InOutCubic at 0.75 is 1 - (2 - 2 * 0.75)^3 / 2 = 1 - 0.125 / 2 = 0.9375. A new row
// needs a sample time below 1, since the test runs the remainder of the second afterwards.
const EaseCase kEaseCases[] = {
    {Ease::Linear, 0.25f, 0.25f},          {Ease::InSine, 0.5f, 0.2928932f},      {Ease::OutSine, 0.5f, 0.7071068f},
    {Ease::InOutSine, 0.25f, 0.1464466f},  {Ease::InQuad, 0.5f, 0.25f},           {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.25f, 0.125f},      {Ease::InCubic, 0.5f, 0.125f},         {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.75f, 0.9375f},    {Ease::InQuart, 0.5f, 0.0625f},        {Ease::OutQuart, 0.5f, 0.9375f},
    {Ease::InQuint, 0.5f, 0.03125f},       {Ease::OutQuint, 0.5f, 0.96875f},      {Ease::InExpo, 0.5f, 0.03125f},
    {Ease::OutExpo, 0.5f, 0.96875f},       {Ease::InOutExpo, 0.25f, 0.015625f},   {Ease::InCirc, 0.5f, 0.1339746f},
    {Ease::OutCirc, 0.5f, 0.8660254f},     {Ease::InOutCirc, 0.25f, 0.0669873f},  {Ease::InBack, 0.5f, -0.0876975f},
    {Ease::InBack, 0.75f, 0.1825903f},     {Ease::OutBack, 0.5f, 1.0876975f},     {Ease::OutBack, 0.25f, 0.8174097f},
    {Ease::InOutBack, 0.25f, -0.0996818f}, {Ease::InElastic, 0.5f, -0.015625f},   {Ease::InElastic, 0.75f, 0.0883883f},
    {Ease::OutElastic, 0.5f, 1.015625f},   {Ease::OutElastic, 0.25f, 0.9116117f}, {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::InBounce, 0.75f, 0.5273438f},   {Ease::OutBounce, 0.5f, 0.765625f},    {Ease::OutBounce, 0.25f, 0.4726563f},
};

}  // namespace

TEST_F(TweenFixture, EveryCurveAtFixedFrameTimesAndExactlyAtTheEnd) {
    for (const EaseCase& c : kEaseCases) {
        float v = 0;
        // The setter captures the loop's own `v` by reference. That holds because the tween
        // finishes within the same pass, before `v` goes out of scope.
        Tween tw = Tween::To([&] { return v; }, [&](float x) { v = x; }, 10.0f, 1.0f).SetEase(c.ease);
        Seconds(c.t);
        EXPECT_NEAR(v, 10.0f * c.expected, 1e-4f) << EaseName(c.ease) << " at " << c.t;
        Seconds(1.0f - c.t);
        // Equality, not a tolerance: rounding inside a curve must not show in the final value.
        EXPECT_EQ(v, 10.0f) << EaseName(c.ease);
        EXPECT_FALSE(tw.IsActive());
    }
    // Names round-trip for assets.
    Ease parsed = Ease::Linear;
    EXPECT_TRUE(ParseEase("InOutBounce", parsed));
    EXPECT_EQ(parsed, Ease::InOutBounce);
    // Differs from a real name only in case, so matching is case-sensitive. A failed parse must
    // leave the output as it was, which the next check confirms.
    EXPECT_FALSE(ParseEase("outback", parsed));
    EXPECT_EQ(parsed, Ease::InOutBounce);
}

TEST_F(TweenFixture, CustomOvershootChangesTheBackCurve) {
    float a = 0, b = 0;
    Tween::To([&] { return a; }, [&](float x) { a = x; }, 1.0f, 1.0f).SetEase(Ease::OutBack);
    Tween::To([&] { return b; }, [&](float x) { b = x; }, 1.0f, 1.0f).SetEase(Ease::OutBack, 4.0f);
    Seconds(0.5f);
    // 1 + (s + 1)(-0.5)^3 + s(-0.5)^2 with s = 4
    EXPECT_NEAR(b, 1.375f, 1e-5f);
    // `a` uses the default overshoot, which the table above puts at about 1.0877 at half time,
    // against 1.375 for `b`.
    EXPECT_GT(b, a);
}

TEST_F(TweenFixture, TransformAndRectTweensReachTheirValues) {
    GameObject* parent = GameObject::Create("parent");
    // The offset parent makes local and world positions differ, which the world move at the end
    // depends on: world x 12 minus the parent's 10 is local x 2.
    parent->transform().SetLocalPosition({10, 0, 0});
    GameObject* go = GameObject::Create("child", &parent->transform());
    Transform& t = go->transform();
    t.SetLocalPosition({0.3f, 1, 0});

    GameObject* ui = GameObject::CreateWith<RectTransform>("panel");
    auto& rect = static_cast<RectTransform&>(ui->transform());
    rect.SetAnchoredPosition({0, -800});
    rect.SetSizeDelta({100, 20});

    Tween::LocalMoveX(t, 0.7f, 1.0f).SetEase(Ease::Linear);
    Tween::Scale(t, 2.0f, 0.5f).SetEase(Ease::Linear);
    Tween::AnchorPosY(rect, 0.0f, 1.0f).SetEase(Ease::Linear);
    Tween::SizeDelta(rect, {500, 20}, 1.0f).SetEase(Ease::Linear);

    // A quarter of the way for the one-second tweens: x is 0.3 + 0.4 * 0.25 = 0.4, the anchor is
    // -800 + 200 = -600 and the width is 100 + 100 = 200. The scale tween lasts half as long, so
    // it is halfway, at 1.5.
    Seconds(0.25f);
    EXPECT_NEAR(t.LocalPosition().x, 0.4f, 1e-5f);
    EXPECT_NEAR(t.LocalScale().x, 1.5f, 1e-5f);
    EXPECT_NEAR(rect.AnchoredPosition().y, -600.0f, 1e-3f);
    EXPECT_NEAR(rect.SizeDelta().x, 200.0f, 1e-3f);
    Seconds(0.75f);
    // Callers compare the end position for equality (the saw's back-and-forth run).
    EXPECT_EQ(t.LocalPosition().x, 0.7f);
    // A single-axis move must not write the other axes, so y keeps the value set before the tween.
    EXPECT_EQ(t.LocalPosition().y, 1.0f);
    EXPECT_EQ(t.LocalScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(rect.AnchoredPosition(), (Vec2{0, 0}));
    EXPECT_EQ(rect.SizeDelta(), (Vec2{500, 20}));

    // World move under a moved parent.
    Tween::Move(t, {12, 3, 0}, 0.5f).SetEase(Ease::Linear);
    Seconds(0.5f);
    EXPECT_NEAR(t.Position().x, 12.0f, 1e-5f);
    EXPECT_NEAR(t.LocalPosition().x, 2.0f, 1e-5f);
}

TEST_F(TweenFixture, RotationBeyond360AndShortestWay) {
    Transform& spin = GameObject::Create("spin")->transform();
    // Beyond360 keeps the full two turns. Treated as an orientation, 720 degrees equals 0 and
    // nothing would move.
    Tween::LocalRotate(spin, {0, 0, 720}, 1.0f, RotateMode::Beyond360).SetEase(Ease::Linear);
    Seconds(0.125f);  // 90 degrees
    EXPECT_NEAR(ZAngle(spin), 90.0f, 1e-3f);
    Seconds(0.5f);  // 450 degrees
    EXPECT_NEAR(ZAngle(spin), 90.0f, 1e-3f);
    Seconds(0.375f);
    EXPECT_NEAR(ZAngle(spin), 0.0f, 1e-3f);

    // Fast takes the short way: 0 to 350 turns back by 10 degrees.
    Transform& near = GameObject::Create("near")->transform();
    Tween::LocalRotate(near, {0, 0, 350}, 1.0f).SetEase(Ease::Linear);
    // Halfway through a turn of -10 degrees is -5; going the long way would read 175.
    Seconds(0.5f);
    EXPECT_NEAR(ZAngle(near), -5.0f, 1e-3f);
}

TEST_F(TweenFixture, DelayHoldsTheValueAndStartIsReadWhenItEnds) {
    Transform& t = GameObject::Create("d")->transform();
    Tween::LocalMoveX(t, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Seconds(0.25f);
    EXPECT_EQ(t.LocalPosition().x, 0.0f);
    t.SetLocalPosition({4, 0, 0});  // the caller resets it under the delay
    // Lands exactly on the end of the delay. The tween has no running time yet, so the value is
    // still the caller's 4.
    Seconds(0.25f);
    EXPECT_EQ(t.LocalPosition().x, 4.0f);
    // Halfway from the re-read start: 4 + (10 - 4) * 0.5 = 7. A start captured at creation would
    // give 5.
    Seconds(0.5f);
    EXPECT_NEAR(t.LocalPosition().x, 7.0f, 1e-5f);
    Seconds(0.5f);
    EXPECT_EQ(t.LocalPosition().x, 10.0f);
}

TEST_F(TweenFixture, LoopKinds) {
    struct Case {
        LoopType type;
        int loops;
        // value 0 -> 1, sampled at 0.5 s, 1.25 s, 1.75 s and after the end (4 s)
        float at05, at125, at175, end;
        int steps;
    };
    // At 1.25 s the second cycle is a quarter done. Restart begins again from 0 and gives 0.25,
    // Yoyo runs backwards and gives 0.75, and Incremental adds the finished cycle and gives 1.25.
    // Two Yoyo cycles therefore end back at 0.
    const Case cases[] = {
        {LoopType::Restart, 3, 0.5f, 0.25f, 0.75f, 1.0f, 3},
        {LoopType::Yoyo, 2, 0.5f, 0.75f, 0.25f, 0.0f, 2},
        {LoopType::Incremental, 3, 0.5f, 1.25f, 1.75f, 3.0f, 3},
    };
    for (const Case& c : cases) {
        float v = 0;
        int steps = 0, completes = 0;
        Tween::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f)
            .SetEase(Ease::Linear)
            .SetLoops(c.loops, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { ++completes; });
        Seconds(0.5f);
        EXPECT_NEAR(v, c.at05, 1e-5f);
        Seconds(0.75f);
        EXPECT_NEAR(v, c.at125, 1e-5f);
        EXPECT_EQ(steps, 1);
        Seconds(0.5f);
        EXPECT_NEAR(v, c.at175, 1e-5f);
        // Brings the total to 4 s, past the longest case of 3 s, so extra steps or a second
        // completion would show up in the counts.
        Seconds(2.25f);
        EXPECT_EQ(v, c.end) << int(c.type);
        // The last cycle counts as a step too, so the number of steps equals the number of loops.
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(completes, 1);
    }
}

TEST_F(TweenFixture, EndlessLoopsKeepGoing) {
    // A pulse back and forth forever and a blade that keeps turning the same way.
    Transform& pulse = GameObject::Create("pulse")->transform();
    Transform& blade = GameObject::Create("blade")->transform();
    // A loop count of -1 means no end. Each one-way leg is one cycle, so there and back takes two.
    Tween p = Tween::Scale(pulse, 1.1f, 0.25f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    Tween b = Tween::LocalRotate(blade, {0, 0, -359}, 0.5f, RotateMode::Beyond360)
                  .SetEase(Ease::Linear)
                  .SetLoops(-1, LoopType::Incremental);
    Seconds(0.125f);
    EXPECT_NEAR(pulse.LocalScale().x, 1.05f, 1e-5f);
    Seconds(0.25f);  // 0.375 s: second cycle, on the way back
    EXPECT_NEAR(pulse.LocalScale().x, 1.05f, 1e-5f);
    Seconds(9.625f);  // 10 s: forty cycles
    // Forty cycles is an even number, so the pulse is back at its starting scale.
    EXPECT_NEAR(pulse.LocalScale().x, 1.0f, 1e-4f);
    EXPECT_TRUE(p.IsActive());
    EXPECT_EQ(p.CompletedLoops(), 40);
    // 20 cycles of -359 degrees: -7180 = -340 mod 360, i.e. +20
    EXPECT_NEAR(ZAngle(blade), 20.0f, 1e-2f);
    EXPECT_TRUE(b.IsActive());
}

TEST_F(TweenFixture, KillWithAndWithoutCompleting) {
    GameObject* go = GameObject::Create("k");
    Transform& t = go->transform();
    int completes = 0, kills = 0;
    Tween a = Tween::LocalMoveX(t, 8.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completes; }).OnKill([&] {
        ++kills;
    });
    Seconds(0.25f);
    // A plain kill leaves the value where it is, at 8 * 0.25 = 2, and runs OnKill but not
    // OnComplete.
    a.Kill();
    EXPECT_NEAR(t.LocalPosition().x, 2.0f, 1e-5f);
    EXPECT_FALSE(a.IsActive());
    Seconds(1.0f);
    EXPECT_NEAR(t.LocalPosition().x, 2.0f, 1e-5f);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 1);
    a.Kill(true);  // stale handle: nothing happens
    EXPECT_EQ(completes, 0);

    // Completing a looping tween lands on the end of its last cycle; one still in its
    // delay reads its start first. Killing by game object reaches its transform's tweens.
    Tween::Scale(t, 3.0f, 1.0f).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++completes; });
    Tween::LocalMoveY(t, 5.0f, 1.0f).SetDelay(2.0f).OnComplete([&] { ++completes; });
    Seconds(0.5f);
    EXPECT_TRUE(Tween::IsTweening(*go));
    EXPECT_EQ(Tween::KillTweensOf(*go, true), 2);
    EXPECT_EQ(t.LocalScale().x, 1.0f);
    EXPECT_EQ(t.LocalPosition().y, 5.0f);
    EXPECT_EQ(completes, 2);
    EXPECT_FALSE(Tween::IsTweening(t));
    // Reaches 3.5 s after the delayed move was created, beyond its 2 s delay and 1 s run, so a
    // tween that survived the kill would have completed again by now.
    Seconds(3.0f);
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(t.LocalPosition().y, 5.0f);

    // Other targets are left alone.
    Transform& other = GameObject::Create("other")->transform();
    Tween keep = Tween::LocalMoveX(other, 1.0f, 1.0f);
    EXPECT_EQ(Tween::KillTweensOf(t), 0);
    EXPECT_TRUE(keep.IsActive());
}

TEST_F(TweenFixture, CallbacksRunOnceAndMayChainOrKill) {
    Transform& t = GameObject::Create("c")->transform();
    std::vector<std::string> log;
    // Declared outside the callback so the handle assigned there can still be checked after the
    // callback returns.
    Tween second;
    Tween first = Tween::LocalMoveX(t, 1.0f, 0.25f).SetEase(Ease::Linear);
    first.OnStart([&] { log.push_back("start"); }).OnComplete([&] {
        log.push_back("complete");
        first.Kill(true);  // re-entrant: already finishing, must not run again
        second = Tween::LocalMoveX(t, 0.0f, 0.25f).SetEase(Ease::Linear).OnComplete([&] { log.push_back("back"); });
    });
    Seconds(0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "complete"}));
    EXPECT_EQ(t.LocalPosition().x, 1.0f);
    // The chained tween waits for the next frame before it moves.
    EXPECT_TRUE(second.IsActive());
    EXPECT_EQ(second.Elapsed(), 0.0f);
    // One frame is a quarter of the 0.25 s duration, so x goes from 1 to 0.75.
    Frames(1);
    EXPECT_NEAR(t.LocalPosition().x, 0.75f, 1e-5f);
    Seconds(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "complete", "back"}));
    EXPECT_EQ(t.LocalPosition().x, 0.0f);

    // A tween that kills itself from OnUpdate stops where it was.
    int updates = 0;
    Tween self;
    // The lambda captures the variable `self`, not its value, so it sees the handle assigned here
    // by the time the first update runs.
    self = Tween::LocalMoveX(t, 5.0f, 1.0f).OnUpdate([&] {
        if (++updates == 2) self.Kill();
    });
    Seconds(1.0f);
    EXPECT_EQ(updates, 2);
    EXPECT_FALSE(self.IsActive());

    // A freed slot is reused, and the old handle does not reach the new tween.
    Tween fresh = Tween::LocalMoveX(t, 1.0f, 1.0f);
    self.Kill();
    // Both old handles are tried, with different calls, and `fresh` must keep playing through
    // each.
    first.Pause();
    EXPECT_TRUE(fresh.IsPlaying());
}

TEST_F(TweenFixture, DestroyedTargetEndsQuietly) {
    GameObject* go = GameObject::Create("gone");
    int calls = 0;
    Tween tw =
        Tween::Scale(go->transform(), 0.0f, 1.0f).OnComplete([&] { ++calls; }).OnKill([&] { ++calls; }).OnUpdate([&] {
            ++calls;
        });
    Frames(2);
    // One update call per frame so far. All three callbacks share this counter, so the unchanged 2
    // after the destroy also rules out OnKill and OnComplete.
    EXPECT_EQ(calls, 2);
    Object::Destroy(go);  // on its way out: nothing more is written or called
    Frames(3);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(TweenSystem::Get().ActiveCount(), 0u);

    // A generic tween tied to an object behaves the same.
    GameObject* owner = GameObject::Create("owner");
    float v = 0;
    // Getter and setter lambdas do not tell the system which object they belong to; SetTarget
    // makes that link. The owner is destroyed before the first step, so `v` must stay 0.
    Tween g = Tween::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f).SetTarget(owner);
    Object::Destroy(owner);
    Frames(2);
    EXPECT_FALSE(g.IsActive());
    EXPECT_EQ(v, 0.0f);
}

TEST_F(TweenFixture, UnscaledTweensIgnoreTimeScale) {
    float scaled = 0, unscaled = 0;
    int done = 0;
    Tween::To([&] { return scaled; }, [&](float x) { scaled = x; }, 1.0f, 0.5f);
    Tween::To([&] { return unscaled; }, [&](float x) { unscaled = x; }, 1.0f, 0.5f)
        .SetEase(Ease::Linear)
        .SetDelay(0.25f)
        .SetUnscaled()
        .OnComplete([&] { ++done; });
    engine.SetTimeScale(0);
    // The delay runs on unscaled time as well: 0.25 s of waiting leaves 0.25 s of the 0.5 s run,
    // which is halfway.
    Seconds(0.5f);
    EXPECT_NEAR(unscaled, 0.5f, 1e-5f);
    Seconds(0.25f);
    EXPECT_EQ(unscaled, 1.0f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(scaled, 0.0f);
    engine.SetTimeScale(2);
    // At double speed 0.25 s of frames counts as 0.5 s, the whole duration of the scaled tween.
    Seconds(0.25f);
    EXPECT_EQ(scaled, 1.0f);
}

// Uses no fixture because it needs two engines, one after the other. The first tween of each may
// well get the same slot, so the handle must tell the engines apart.
TEST(TweenHandles, AHandleDoesNotReachAnotherEnginesTweens) {
    Tween old;
    {
        Engine first;
        float v = 0;
        old = Tween::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f);
        EXPECT_TRUE(old.IsActive());
    }
    Engine second;
    float w = 0;
    Tween now = Tween::To([&] { return w; }, [&](float x) { w = x; }, 1.0f, 1.0f);
    EXPECT_FALSE(old.IsActive());
    old.Kill();
    EXPECT_TRUE(now.IsActive());
}

TEST_F(TweenFixture, FadesColoursAndFills) {
    GameObject* go = GameObject::CreateWith<RectTransform>("ui");
    auto* image = go->AddComponent<Image>();
    auto* group = go->AddComponent<CanvasGroup>();
    auto* sprite = GameObject::Create("s")->AddComponent<SpriteRenderer>();
    image->SetColor({1, 0.97f, 0.9f, 0});
    image->SetFillAmount(0);
    Tween::Fade(*image, 1.0f, 0.25f).SetEase(Ease::Linear);
    Tween::Fill(*image, 1.0f, 2.0f).SetEase(Ease::Linear);
    Tween::Fade(*group, 0.0f, 0.5f).SetEase(Ease::Linear);
    Tween::ColorTo(*sprite, Color{0, 0, 0, 1}, 0.5f).SetEase(Ease::Linear);
    // Two tweens on the same image run side by side with their own durations: the fade is
    // finished, while the fill is at 0.25 / 2 = 0.125. The group and sprite tweens are halfway.
    Seconds(0.25f);
    EXPECT_EQ(image->GetColor().a, 1.0f);
    EXPECT_EQ(image->GetColor().g, 0.97f);  // a fade leaves the colour alone
    EXPECT_NEAR(image->FillAmount(), 0.125f, 1e-5f);
    EXPECT_NEAR(group->Alpha(), 0.5f, 1e-5f);
    EXPECT_NEAR(sprite->GetColor().r, 0.5f, 1e-5f);
    Seconds(1.75f);
    EXPECT_EQ(image->FillAmount(), 1.0f);
    EXPECT_EQ(group->Alpha(), 0.0f);
    EXPECT_EQ(sprite->GetColor(), (Color{0, 0, 0, 1}));
}
