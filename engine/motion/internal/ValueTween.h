#pragma once
// The tweened value of a getter/setter pair, for floats, 2D and 3D vectors and colours.
// Every tween factory builds one of these.
#include <cmath>
#include <functional>

#include "engine/core/Math.h"
#include "engine/motion/Tween.h"
#include "engine/motion/internal/TweenSystem.h"

namespace engine {

namespace tweenmath {
inline float Add(float a, float b) { return a + b; }
inline Vec2 Add(Vec2 a, Vec2 b) { return a + b; }
inline Vec3 Add(Vec3 a, Vec3 b) { return a + b; }
inline Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
inline float Sub(float a, float b) { return a - b; }
inline Vec2 Sub(Vec2 a, Vec2 b) { return a - b; }
inline Vec3 Sub(Vec3 a, Vec3 b) { return a - b; }
inline Color Sub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
inline float Mul(float a, float s) { return a * s; }
inline Vec2 Mul(Vec2 a, float s) { return a * s; }
inline Vec3 Mul(Vec3 a, float s) { return a * s; }
inline Color Mul(Color a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }
inline float Snap(float a) { return std::round(a); }
inline Vec2 Snap(Vec2 a) { return {std::round(a.x), std::round(a.y)}; }
inline Vec3 Snap(Vec3 a) { return {std::round(a.x), std::round(a.y), std::round(a.z)}; }
inline Color Snap(Color a) { return a; }  // colours are never rounded
}  // namespace tweenmath

template <class T>
class ValueTween : public TweenValue {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;
    // `adjust` may rewrite the change once the start is known (shortest-way rotation).
    using Adjust = std::function<T(T start, T change)>;

    ValueTween(Getter get, Setter set, T end, Adjust adjust = {})
        : get_(std::move(get)), set_(std::move(set)), end_(end), adjust_(std::move(adjust)) {}

    void Capture(bool relative) override {
        start_ = get_();
        if (relative) end_ = tweenmath::Add(start_, end_);
        change_ = tweenmath::Sub(end_, start_);
        if (adjust_) {
            change_ = adjust_(start_, change_);
            end_ = tweenmath::Add(start_, change_);
        }
    }

    void Apply(float t, int cycle, bool snapping) override {
        T v;
        if (cycle == 0 && t == 0.0f)
            v = start_;
        else if (cycle == 0 && t == 1.0f)
            v = end_;
        else
            v = tweenmath::Add(start_, tweenmath::Mul(change_, float(cycle) + t));
        if (snapping) v = tweenmath::Snap(v);
        set_(v);
    }

private:
    Getter get_;
    Setter set_;
    T start_{}, end_{}, change_{};
    Adjust adjust_;
};

// A tween of a value read and written through an object, which is also the tween's
// target: once the object is destroyed the accessors are never called again.
template <class T, class V, class G, class S>
Tween BindTween(T& object, G get, S set, V to, float duration, typename ValueTween<V>::Adjust adjust = {}) {
    Ref<T> ref(&object);
    auto getter = [ref, get]() -> V {
        T* p = ref.Get();
        return p ? get(*p) : V{};
    };
    auto setter = [ref, set](V v) {
        if (T* p = ref.Get()) set(*p, v);
    };
    auto value = std::make_unique<ValueTween<V>>(getter, setter, to, std::move(adjust));
    return TweenSystem::Get().Make(std::move(value), &object, duration);
}

}  // namespace engine
