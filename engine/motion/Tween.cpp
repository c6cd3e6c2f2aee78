/*
 * Builds tweens and steers them through small handles. A factory pairs a getter and a setter with
 * an end value and passes them to the current engine's TweenSystem, which holds the tween's state.
 * Option and control calls look that state up anew from the handle, and once the tween is over
 * they change nothing or answer with a neutral value. Options chained after a factory still count,
 * because the start value is captured only when the delay is over.
 */
#include "engine/motion/Tween.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/motion/internal/TweenSystem.h"
#include "engine/motion/internal/ValueTween.h"

namespace engine {

// Nested in Tween so that it can read the handle's private fields while the header stays free of
// TweenSystem::Core. Null covers no engine, no tween system yet, another engine's system and a
// tween that is over; callers treat them all alike.
struct Tween::CoreAccess {
    static TweenSystem::Core* Get(const Tween& t) {
        TweenSystem* s = TweenSystem::Find();
        return s ? s->Resolve(t.slot_, t.generation_, t.serial_) : nullptr;
    }
};

namespace {

template <class T>
Tween MakeValue(Object* target, std::function<T()> get, std::function<void(T)> set, T to, float duration,
                typename ValueTween<T>::Adjust adjust = {}) {
    auto v = std::make_unique<ValueTween<T>>(std::move(get), std::move(set), to, std::move(adjust));
    return TweenSystem::Get().Make(std::move(v), target, duration);
}

// Brings an angle into the range above -180 up to and including 180. fmod keeps the sign and
// leaves less than a full turn, so one correction is enough: 270 gives -90, -270 gives 90, and
// -180 gives 180.
float WrapHalfTurn(float deg) {
    deg = std::fmod(deg, 360.0f);
    if (deg > 180.0f) deg -= 360.0f;
    if (deg <= -180.0f) deg += 360.0f;
    return deg;
}

// The wrap works on the change between the angles, not on the target angle: from 350 to 10 the
// change is -340, which becomes 20. Beyond360 returns an empty function, so the change stays as
// written.
ValueTween<Vec3>::Adjust RotateAdjust(RotateMode mode) {
    if (mode == RotateMode::Beyond360) return {};
    return [](Vec3, Vec3 change) {
        return Vec3{WrapHalfTurn(change.x), WrapHalfTurn(change.y), WrapHalfTurn(change.z)};
    };
}

}  // namespace

// --- transforms --------------------------------------------------------------------

Tween Tween::Move(Transform& t, Vec3 to, float duration) {
    return BindTween<Transform, Vec3>(
        t, [](Transform& x) { return x.Position(); }, [](Transform& x, Vec3 v) { x.SetPosition(v); }, to, duration);
}

Tween Tween::LocalMove(Transform& t, Vec3 to, float duration) {
    return BindTween<Transform, Vec3>(
        t, [](Transform& x) { return x.LocalPosition(); }, [](Transform& x, Vec3 v) { x.SetLocalPosition(v); }, to,
        duration);
}

namespace {
// One axis of the world or local position; the other two stay where they are.
Tween PositionAxis(Transform& t, int axis, bool local, float to, float duration) {
    // Returns a reference into the caller's Vec3, so the same lambda serves to read and to write
    // the axis. Any axis but 0 and 1 means z.
    auto pick = [axis](Vec3& p) -> float& { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; };
    return BindTween<Transform, float>(
        t,
        [pick, local](Transform& x) {
            Vec3 p = local ? x.LocalPosition() : x.Position();
            return pick(p);
        },
        [pick, local](Transform& x, float v) {
            // Reads the position again for each write, so that MoveX and MoveY can run together: a
            // copy kept from the start would put back the old y each time x is written.
            Vec3 p = local ? x.LocalPosition() : x.Position();
            pick(p) = v;
            if (local)
                x.SetLocalPosition(p);
            else
                x.SetPosition(p);
        },
        to, duration);
}
}  // namespace

Tween Tween::MoveX(Transform& t, float to, float duration) { return PositionAxis(t, 0, false, to, duration); }
Tween Tween::MoveY(Transform& t, float to, float duration) { return PositionAxis(t, 1, false, to, duration); }
Tween Tween::LocalMoveX(Transform& t, float to, float duration) { return PositionAxis(t, 0, true, to, duration); }
Tween Tween::LocalMoveY(Transform& t, float to, float duration) { return PositionAxis(t, 1, true, to, duration); }
Tween Tween::LocalMoveZ(Transform& t, float to, float duration) { return PositionAxis(t, 2, true, to, duration); }

Tween Tween::Scale(Transform& t, Vec3 to, float duration) {
    return BindTween<Transform, Vec3>(
        t, [](Transform& x) { return x.LocalScale(); }, [](Transform& x, Vec3 v) { x.SetLocalScale(v); }, to, duration);
}

Tween Tween::Scale(Transform& t, float to, float duration) { return Scale(t, Vec3{to, to, to}, duration); }

Tween Tween::LocalRotate(Transform& t, Vec3 toEuler, float duration, RotateMode mode) {
    return BindTween<Transform, Vec3>(
        t, [](Transform& x) { return x.LocalEulerAngles(); }, [](Transform& x, Vec3 v) { x.SetLocalEulerAngles(v); },
        toEuler, duration, RotateAdjust(mode));
}

Tween Tween::Rotate(Transform& t, Vec3 toEuler, float duration, RotateMode mode) {
    return BindTween<Transform, Vec3>(
        t, [](Transform& x) { return x.EulerAngles(); }, [](Transform& x, Vec3 v) { x.SetEulerAngles(v); }, toEuler,
        duration, RotateAdjust(mode));
}

// --- generic -----------------------------------------------------------------------

Tween Tween::To(std::function<float()> get, std::function<void(float)> set, float to, float duration) {
    // With no target, KillTweensOf does not find this tween and no object's end stops it. What the
    // two functions capture must outlive the tween, unless SetTarget ties it to an object.
    return MakeValue<float>(nullptr, std::move(get), std::move(set), to, duration);
}
Tween Tween::To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float duration) {
    return MakeValue<Vec2>(nullptr, std::move(get), std::move(set), to, duration);
}
Tween Tween::To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float duration) {
    return MakeValue<Vec3>(nullptr, std::move(get), std::move(set), to, duration);
}
Tween Tween::To(std::function<Color()> get, std::function<void(Color)> set, Color to, float duration) {
    return MakeValue<Color>(nullptr, std::move(get), std::move(set), to, duration);
}

// --- by target ---------------------------------------------------------------------

int Tween::KillTweensOf(const Object& target, bool complete) {
    // Uses Find, so asking about tweens does not create a system just to report none.
    TweenSystem* s = TweenSystem::Find();
    return s ? s->KillTweensOf(target, complete) : 0;
}

bool Tween::IsTweening(const Object& target) {
    TweenSystem* s = TweenSystem::Find();
    // Tweens that are paused or still in their delay count too.
    return s && s->CountTweensOf(target) > 0;
}

void Tween::KillAll(bool complete) {
    if (TweenSystem* s = TweenSystem::Find()) s->KillAll(complete);
}

// --- options -----------------------------------------------------------------------

#define SNOUT_TWEEN_SET(body)                            \
    if (TweenSystem::Core* c = CoreAccess::Get(*this)) { \
        body;                                            \
    }                                                    \
    return *this

// The macro runs its body with `c` as the tween's state; a dead handle skips the body but still
// chains. This form keeps any overshoot, amplitude and period set earlier.
Tween& Tween::SetEase(Ease ease) { SNOUT_TWEEN_SET(c->settings.ease = ease); }

// The middle number goes where the curve needs it: with OutBack, 2 is stored as the overshoot and
// `period` is ignored. For elastic curves a period of zero or less falls back to the default.
Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    SNOUT_TWEEN_SET({
        c->settings.ease = ease;
        if (IsElastic(ease)) {
            c->settings.amplitude = overshootOrAmplitude;
            c->settings.period = period > 0 ? period : kElasticPeriod;
        } else {
            c->settings.overshoot = overshootOrAmplitude;
        }
    });
}

// The position is worked out as elapsed time minus delay, so a change on a running tween shifts
// it: at 0.8 seconds, a delay raised from 0 to 0.5 puts it back at 0.3.
Tween& Tween::SetDelay(float seconds) { SNOUT_TWEEN_SET(c->settings.delay = seconds > 0 ? seconds : 0); }

// Any negative count is stored as -1, and 0 becomes a single cycle.
Tween& Tween::SetLoops(int loops, LoopType type) {
    SNOUT_TWEEN_SET({
        c->settings.loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        c->settings.loopType = type;
    });
}

Tween& Tween::SetUnscaled(bool ignoreTimeScale) { SNOUT_TWEEN_SET(c->settings.ignoreTimeScale = ignoreTimeScale); }
// Read once, when the start value is captured, so it has no effect on a tween that has started.
Tween& Tween::SetRelative(bool relative) { SNOUT_TWEEN_SET(c->settings.relative = relative); }
Tween& Tween::SetSnapping(bool snapping) { SNOUT_TWEEN_SET(c->settings.snapping = snapping); }

// `hasTarget` tells a tween that never had a target, which runs on, from one whose target has been
// destroyed, which must end.
Tween& Tween::SetTarget(Object* target) {
    SNOUT_TWEEN_SET({
        c->target = target;
        c->hasTarget = target != nullptr;
    });
}

// Applies the same limits as the single setters, since values from data may break them: loops of
// -3 become -1, and a negative duration becomes 0, which lands on the end in one step.
Tween& Tween::SetSettings(const TweenSettings& settings) {
    SNOUT_TWEEN_SET({
        c->settings = settings;
        c->settings.duration = settings.duration > 0 ? settings.duration : 0;
        c->settings.delay = settings.delay > 0 ? settings.delay : 0;
        if (c->settings.loops == 0) c->settings.loops = 1;
        if (c->settings.loops < 0) c->settings.loops = -1;
    });
}

// Each event holds one function, so a second call replaces the first.
Tween& Tween::OnStart(std::function<void()> fn) { SNOUT_TWEEN_SET(c->onStart = std::move(fn)); }
Tween& Tween::OnUpdate(std::function<void()> fn) { SNOUT_TWEEN_SET(c->onUpdate = std::move(fn)); }
Tween& Tween::OnStepComplete(std::function<void()> fn) { SNOUT_TWEEN_SET(c->onStepComplete = std::move(fn)); }
Tween& Tween::OnComplete(std::function<void()> fn) { SNOUT_TWEEN_SET(c->onComplete = std::move(fn)); }
Tween& Tween::OnKill(std::function<void()> fn) { SNOUT_TWEEN_SET(c->onKill = std::move(fn)); }

#undef SNOUT_TWEEN_SET

// --- control -----------------------------------------------------------------------

void Tween::Kill(bool complete) {
    if (TweenSystem::Core* c = CoreAccess::Get(*this)) TweenSystem::Get().Kill(*c, complete);
}

// A paused tween gathers no elapsed time, not even for its delay, so Play goes on from the same
// point.
void Tween::Pause() {
    if (TweenSystem::Core* c = CoreAccess::Get(*this)) c->paused = true;
}

void Tween::Play() {
    if (TweenSystem::Core* c = CoreAccess::Get(*this)) c->paused = false;
}

bool Tween::IsActive() const { return CoreAccess::Get(*this) != nullptr; }

bool Tween::IsPlaying() const {
    const TweenSystem::Core* c = CoreAccess::Get(*this);
    return c && !c->paused;
}

float Tween::Elapsed() const {
    const TweenSystem::Core* c = CoreAccess::Get(*this);
    return c ? static_cast<float>(c->elapsed) : 0.0f;
}

float Tween::Duration() const {
    const TweenSystem::Core* c = CoreAccess::Get(*this);
    return c ? c->settings.duration : 0.0f;
}

// The count goes up just before each OnStepComplete, so that callback sees the cycle that has just
// ended included.
int Tween::CompletedLoops() const {
    const TweenSystem::Core* c = CoreAccess::Get(*this);
    return c ? c->cyclesDone : 0;
}

// Points into the live state, so later setter calls show through it. Do not keep it: the slot is
// used again for other tweens.
const TweenSettings* Tween::Settings() const {
    const TweenSystem::Core* c = CoreAccess::Get(*this);
    return c ? &c->settings : nullptr;
}

}  // namespace engine
