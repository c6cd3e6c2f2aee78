#pragma once
// Handle to one tween, and the factories that make them. A handle is generation
// checked: once its tween has finished or been killed every call on it does nothing.
//
//   Tween::LocalMove(transform, {0, 2, 0}, 0.5f)
//       .SetEase(Ease::OutBack).SetDelay(0.2f).OnComplete([] { ... });
//
// Time: tweens run on game time (scaled by Time::TimeScale) unless SetUnscaled().
// Targets: a transform, renderer or interface element; the tween ends quietly when
// its target is destroyed. Generic tweens (To) may name a target with SetTarget.
#include <cstdint>
#include <functional>

#include "engine/core/Math.h"
#include "engine/motion/TweenSettings.h"

namespace engine {

class Object;
class Transform;
class RectTransform;
class SpriteRenderer;
class Graphic;
class CanvasGroup;
class Image;
class TweenSystem;

class Tween {
public:
    Tween() = default;

    // --- factories: transforms ---------------------------------------------------
    static Tween Move(Transform& t, Vec3 to, float duration);  // world position
    static Tween MoveX(Transform& t, float to, float duration);
    static Tween MoveY(Transform& t, float to, float duration);
    static Tween LocalMove(Transform& t, Vec3 to, float duration);
    static Tween LocalMoveX(Transform& t, float to, float duration);
    static Tween LocalMoveY(Transform& t, float to, float duration);
    static Tween LocalMoveZ(Transform& t, float to, float duration);
    static Tween Scale(Transform& t, Vec3 to, float duration);   // local scale
    static Tween Scale(Transform& t, float to, float duration);  // all three axes
    // Euler angles in degrees.
    static Tween LocalRotate(Transform& t, Vec3 toEuler, float duration, RotateMode mode = RotateMode::Fast);
    static Tween Rotate(Transform& t, Vec3 toEuler, float duration, RotateMode mode = RotateMode::Fast);

    // --- factories: interface rectangles ----------------------------------------
    static Tween AnchorPos(RectTransform& t, Vec2 to, float duration);
    static Tween AnchorPosX(RectTransform& t, float to, float duration);
    static Tween AnchorPosY(RectTransform& t, float to, float duration);
    static Tween SizeDelta(RectTransform& t, Vec2 to, float duration);

    // --- factories: colours and fills --------------------------------------------
    static Tween Fade(SpriteRenderer& r, float toAlpha, float duration);
    static Tween Fade(Graphic& g, float toAlpha, float duration);  // images, texts
    static Tween Fade(CanvasGroup& g, float toAlpha, float duration);
    static Tween ColorTo(SpriteRenderer& r, Color to, float duration);
    static Tween ColorTo(Graphic& g, Color to, float duration);
    static Tween Fill(Image& image, float toAmount, float duration);

    // --- factories: any value ----------------------------------------------------
    static Tween To(std::function<float()> get, std::function<void(float)> set, float to, float duration);
    static Tween To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float duration);
    static Tween To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float duration);
    static Tween To(std::function<Color()> get, std::function<void(Color)> set, Color to, float duration);

    // --- by target ---------------------------------------------------------------
    // Kills the tweens of `target` (of its components too, when it is a game object);
    // with `complete` each jumps to its end and runs OnComplete. Returns the count.
    static int KillTweensOf(const Object& target, bool complete = false);
    static bool IsTweening(const Object& target);
    static void KillAll(bool complete = false);

    // --- options (each returns the handle, for chaining) -------------------------
    Tween& SetEase(Ease ease);
    // Back curves: overshoot; elastic curves: amplitude and period.
    Tween& SetEase(Ease ease, float overshootOrAmplitude, float period = kElasticPeriod);
    Tween& SetDelay(float seconds);
    // `loops` cycles in all (-1 forever).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetUnscaled(bool ignoreTimeScale = true);
    Tween& SetRelative(bool relative = true);
    Tween& SetSnapping(bool snapping = true);
    // Ties a generic tween's life to an object: it ends quietly when the object goes.
    Tween& SetTarget(Object* target);
    // Every option at once (duration included).
    Tween& SetSettings(const TweenSettings& settings);

    Tween& OnStart(std::function<void()> fn);         // when the delay is over
    Tween& OnUpdate(std::function<void()> fn);        // after every frame's value
    Tween& OnStepComplete(std::function<void()> fn);  // after each finished cycle
    Tween& OnComplete(std::function<void()> fn);      // once, at the natural end or Complete()
    Tween& OnKill(std::function<void()> fn);          // once, however it ends (not when its target died)

    // --- control -----------------------------------------------------------------
    // Ends the tween. With `complete` it first jumps to its end value (the end of
    // the last cycle; of the current cycle when it loops forever) and runs OnComplete.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause();
    void Play();

    bool IsActive() const;   // neither finished nor killed
    bool IsPlaying() const;  // active and not paused
    float Elapsed() const;   // seconds since made, delay included
    float Duration() const;  // of one cycle
    int CompletedLoops() const;
    const TweenSettings* Settings() const;

private:
    friend class TweenSystem;
    Tween(uint32_t slot, uint32_t generation, uint64_t serial)
        : slot_(slot), generation_(generation), serial_(serial) {}
    struct CoreAccess;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
    uint64_t serial_ = 0;
};

}  // namespace engine
